// Writes every synthesised clip as a WAV file into a folder, for listening
// while tuning the synthesiser: write_sounds FOLDER
#include <filesystem>
#include <iostream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "scenes/SoundSynth.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_sounds FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  int failures = 0;
  for (const auto& clip : scenes::SoundSynth::All()) {
    const std::filesystem::path path = folder / (clip->name() + ".wav");
    if (platform::WavFile::Write(*clip, path)) {
      std::cout << path.string() << "  " << clip->length() << " s\n";
    } else {
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

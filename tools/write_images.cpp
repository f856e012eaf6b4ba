// Writes the opening scene's pictures, drawn by scenes::MenuArt, into a folder:
//   write_images FOLDER
// The files keep the names the consent scene asks for (.jpg) but hold PNG bytes: the
// engine writes no JPEG, and the image decoder tells the two apart by their signature.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/device/PngWriter.h"
#include "scenes/MenuArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_images FOLDER\n";
    return 2;
  }
  constexpr int kWidth = 1280;
  constexpr int kHeight = 720;
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  const struct {
    const char* name;
    platform::Bitmap picture;
  } images[] = {
      {"UserSplash.jpg", scenes::MenuArt::TitleArt(kWidth, kHeight)},
      {"ConsentS1.jpg", scenes::MenuArt::QuietBackdrop(kWidth, kHeight, 0)},
      {"ConsentS2.jpg", scenes::MenuArt::QuietBackdrop(kWidth, kHeight, 1)},
  };
  int failures = 0;
  for (const auto& image : images) {
    const std::filesystem::path path = folder / image.name;
    std::string reason;
    if (platform::PngWriter::Write(image.picture, path, &reason)) {
      std::cout << path.string() << "\n";
    } else {
      std::cerr << path.string() << ": " << reason << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

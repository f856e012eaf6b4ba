#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::AudioClip;
using platform::WavFile;

std::uint32_t Read(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
  return value;
}

TEST(WavFileTest, EncodesAStereoClipAs16BitPcm) {
  const auto clip = AudioClip::Create("c", 22050, 2, {1.0f, -1.0f, 0.5f, 0.0f});
  const std::vector<std::uint8_t> bytes = WavFile::Encode(*clip);
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(Read(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Read(bytes, 20, 2), 1u);           // PCM
  EXPECT_EQ(Read(bytes, 22, 2), 2u);           // channels
  EXPECT_EQ(Read(bytes, 24, 4), 22050u);       // frame rate
  EXPECT_EQ(Read(bytes, 28, 4), 22050u * 4u);  // bytes per second
  EXPECT_EQ(Read(bytes, 32, 2), 4u);           // bytes per frame
  EXPECT_EQ(Read(bytes, 34, 2), 16u);          // bits per sample
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(Read(bytes, 40, 4), 8u);
  EXPECT_EQ(static_cast<std::int16_t>(Read(bytes, 44, 2)), 32767);
  EXPECT_EQ(static_cast<std::int16_t>(Read(bytes, 46, 2)), -32767);
  EXPECT_EQ(static_cast<std::int16_t>(Read(bytes, 48, 2)), 16384);
  EXPECT_EQ(static_cast<std::int16_t>(Read(bytes, 50, 2)), 0);
}

TEST(WavFileTest, WritesTheFileOrSaysWhyNot) {
  const auto folder = testing_support::MakeTempFolder();
  const auto clip = AudioClip::Create("c", 8000, 1, {0.25f, -0.25f});
  ASSERT_TRUE(WavFile::Write(*clip, folder / "c.wav"));
  std::ifstream file(folder / "c.wav", std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(written, WavFile::Encode(*clip));

  platform::LogCapture log;
  EXPECT_FALSE(WavFile::Write(*clip, folder / "missing" / "c.wav"));
  EXPECT_TRUE(log.Contains("cannot write"));
  std::filesystem::remove_all(folder);
}

}  // namespace

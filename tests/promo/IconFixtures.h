#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Bitmap.h"
#include "platform/device/PngWriter.h"
#include "support/TestEngine.h"

namespace promo_testing {

/// A PNG of one colour, as a server or the cache would hold it.
inline std::string PngBytes(int width, int height, std::uint8_t red = 200) {
  platform::Bitmap bitmap{width, height, {}};
  for (int i = 0; i < width * height; ++i) bitmap.pixels.insert(bitmap.pixels.end(), {red, 40, 90, 255});
  const auto file = testing_support::MakeTempFolder() / "icon.png";
  std::string error;
  if (!platform::PngWriter::Write(bitmap, file, &error)) return {};
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(file.parent_path());
  return bytes;
}

inline std::vector<std::uint8_t> AsBytes(const std::string& text) {
  return {text.begin(), text.end()};
}

/// Runs frames, giving the loopback server real time between them, until the condition
/// holds or about 5 s of real time have passed; false on the time-out.
inline bool FramesUntil(testing_support::TestEngine& test, const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    if (done()) return true;
    test.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace promo_testing

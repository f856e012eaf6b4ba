#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/FontLibrary.h"

namespace testing_support {

inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// DejaVu Sans from fonts-dejavu-core; tests that need it skip on a machine without it.
class FontFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    font = library.uiFont();
    ASSERT_NE(font, nullptr);
  }

  platform::FontLibrary library{{kDejaVuSans}, platform::FontLibrary::SystemFontFolders()};
  platform::Font* font = nullptr;
};

}  // namespace testing_support

#pragma once

#include <filesystem>
#include <string>

#include "platform/base/Bitmap.h"

namespace platform {

/// Writes pictures as PNG files (screenshots).
class PngWriter {
 public:
  /// False with the reason when the picture is empty or the file cannot be written.
  static bool Write(const Bitmap& bitmap, const std::filesystem::path& file, std::string* error);
};

}  // namespace platform

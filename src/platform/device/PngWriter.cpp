#include "platform/device/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace platform {

bool PngWriter::Write(const Bitmap& bitmap, const std::filesystem::path& file, std::string* error) {
  const std::size_t expected = static_cast<std::size_t>(bitmap.width) * bitmap.height * 4;
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.pixels.size() != expected) {
    *error = "the picture is empty or its pixels do not match its size";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, file.c_str(), 0, bitmap.pixels.data(), 0, nullptr)) {
    *error = "cannot write " + file.string() + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace platform

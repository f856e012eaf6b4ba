#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/device/ImageDecoder.h"

using platform::ImageDecoder;

// A decode either gives an image within the limits whose pixels match its size, or says why not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto image = ImageDecoder::Decode(std::span(data, size), &error);
  if (!image) {
    if (error.empty()) std::abort();
    return 0;
  }
  const bool inLimits = image->width > 0 && image->height > 0 &&
                        image->width <= ImageDecoder::kMaxDimension &&
                        image->height <= ImageDecoder::kMaxDimension;
  if (!inLimits || image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4) {
    std::abort();
  }
  return 0;
}

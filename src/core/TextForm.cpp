#include "core/TextForm.h"

#include <charconv>

namespace core {

std::string FloatText(float value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

std::string VectorText(platform::Vector3 value) {
  return "(" + FloatText(value.x) + ", " + FloatText(value.y) + ", " + FloatText(value.z) + ")";
}

}  // namespace core

#pragma once

#include <string>

#include "platform/base/Vector3.h"

namespace core {

/// The shortest decimal text that reads back as the same float ("0.5", "1",
/// "0.0001"), never in exponent form: what log lines show of a number.
std::string FloatText(float value);

/// A vector as "(x, y, z)" with each part as FloatText.
std::string VectorText(platform::Vector3 value);

}  // namespace core

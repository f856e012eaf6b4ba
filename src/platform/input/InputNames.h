#pragma once

#include <span>
#include <string_view>

namespace platform {

/// The names the input sources feed, so that a script cannot press what no
/// device would: the buttons and axes of the window's devices and the
/// on-screen controls, and the keys by SDL's key names in lower case
/// ("escape", "left shift", "f11").
class InputNames {
 public:
  static std::span<const std::string_view> Buttons();
  static std::span<const std::string_view> Axes();
  static std::span<const std::string_view> Keys();

  static bool IsButton(std::string_view name);
  static bool IsAxis(std::string_view name);
  static bool IsKey(std::string_view name);
};

}  // namespace platform

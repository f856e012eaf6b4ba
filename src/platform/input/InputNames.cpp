#include "platform/input/InputNames.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::string_view kButtons[] = {"Fire1", "Fire2", "Jump", "mouse 0", "mouse 1", "mouse 2"};

constexpr std::string_view kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                      "Mouse ScrollWheel"};

// Sorted, for the binary search.
constexpr auto kKeys = std::to_array<std::string_view>({
    "#", "'", ",", "-", ".", "/", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ";", "=", "[",
    "\\", "]", "`", "a", "ac back", "ac bookmarks", "ac forward", "ac home", "ac refresh",
    "ac search", "ac stop", "again", "alterase", "app1", "app2", "application",
    "audiofastforward", "audiomute", "audionext", "audioplay", "audioprev", "audiorewind",
    "audiostop", "b", "backspace", "brightnessdown", "brightnessup", "c", "calculator", "call",
    "cancel", "capslock", "clear", "clear / again", "computer", "copy", "crsel",
    "currencysubunit", "currencyunit", "cut", "d", "decimalseparator", "delete", "displayswitch",
    "down", "e", "eject", "end", "endcall", "escape", "execute", "exsel", "f", "f1", "f10", "f11",
    "f12", "f13", "f14", "f15", "f16", "f17", "f18", "f19", "f2", "f20", "f21", "f22", "f23",
    "f24", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "find", "g", "h", "help", "home", "i",
    "insert", "j", "k", "kbdillumdown", "kbdillumtoggle", "kbdillumup", "keypad !", "keypad #",
    "keypad %", "keypad &", "keypad &&", "keypad (", "keypad )", "keypad *", "keypad +",
    "keypad +/-", "keypad ,", "keypad -", "keypad .", "keypad /", "keypad 0", "keypad 00",
    "keypad 000", "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5", "keypad 6",
    "keypad 7", "keypad 8", "keypad 9", "keypad :", "keypad <", "keypad =", "keypad = (as400)",
    "keypad >", "keypad @", "keypad ^", "keypad a", "keypad b", "keypad backspace",
    "keypad binary", "keypad c", "keypad clear", "keypad clearentry", "keypad d",
    "keypad decimal", "keypad e", "keypad enter", "keypad f", "keypad hexadecimal",
    "keypad memadd", "keypad memclear", "keypad memdivide", "keypad memmultiply",
    "keypad memrecall", "keypad memstore", "keypad memsubtract", "keypad octal", "keypad space",
    "keypad tab", "keypad xor", "keypad {", "keypad |", "keypad ||", "keypad }", "l", "left",
    "left alt", "left ctrl", "left gui", "left shift", "m", "mail", "mediaselect", "menu",
    "modeswitch", "mute", "n", "numlock", "o", "oper", "out", "p", "pagedown", "pageup", "paste",
    "pause", "power", "printscreen", "prior", "q", "r", "return", "right", "right alt",
    "right ctrl", "right gui", "right shift", "s", "scrolllock", "select", "separator", "sleep",
    "softleft", "softright", "space", "stop", "sysreq", "t", "tab", "thousandsseparator", "u",
    "undo", "up", "v", "volumedown", "volumeup", "w", "www", "x", "y", "z",
});
static_assert(std::is_sorted(kKeys.begin(), kKeys.end()));

bool Holds(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::span<const std::string_view> InputNames::Buttons() {
  return kButtons;
}

std::span<const std::string_view> InputNames::Axes() {
  return kAxes;
}

std::span<const std::string_view> InputNames::Keys() {
  return kKeys;
}

bool InputNames::IsButton(std::string_view name) {
  return Holds(kButtons, name);
}

bool InputNames::IsAxis(std::string_view name) {
  return Holds(kAxes, name);
}

bool InputNames::IsKey(std::string_view name) {
  return std::binary_search(kKeys.begin(), kKeys.end(), name);
}

}  // namespace platform

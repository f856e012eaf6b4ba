#pragma once

#include <array>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// What the armoury says of one gun.
struct GunFacts {
  const char* name;
  const char* calibre;
  const char* zoom;
  const char* magazine;
  /// The armoury's price label; gun 0 is given, not sold.
  const char* price;
};

/// The six rifles, built from boxes and cylinders: a long-barrelled hunting rifle, a
/// bull-pup, a heavy rifle on a bipod, a compact carbine, a suppressed rifle and a
/// marksman's rifle with a big scope. Each lies along its parent's x axis, muzzle
/// towards +x, about a metre long, centred on the parent.
class GunModels {
 public:
  static constexpr int kCount = 6;
  static const std::array<GunFacts, kCount>& Facts();
  /// Gun `gun`'s parts under `model`; nothing, with a log line, for a gun outside 0 to 5.
  static void Build(platform::Scene& scene, int gun, platform::GameObject& model);
  /// The text of gun `gun`'s details panel: name, calibre, zoom, magazine, price.
  static std::string Details(int gun);
};

}  // namespace scenes

#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Texture.h"

namespace scenes {

/// Surface textures drawn in code, so the game ships no image files. The same seed and
/// size give the same pixels on every platform (integer hashing and plain float arithmetic,
/// no library noise). Each tiles seamlessly under the Repeat wrap mode. Sizes outside 1 to
/// platform::Texture::kMaxSize give null with a log line.
class ProceduralTextures {
 public:
  /// A building face: running-bond bricks with a grid of windows, some lit, some shuttered.
  static std::shared_ptr<platform::Texture> BrickFacade(std::uint32_t seed, int width = 512,
                                              int height = 512);
  /// Road surface: dark aggregate with light flecks and worn patches.
  static std::shared_ptr<platform::Texture> Asphalt(std::uint32_t seed, int width = 256, int height = 256);
  /// Ground cover: mottled greens with blade streaks and dry spots.
  static std::shared_ptr<platform::Texture> Grass(std::uint32_t seed, int width = 256, int height = 256);
  /// Cast concrete: pale grey with cloudy stains, pores and panel joints at the edges.
  static std::shared_ptr<platform::Texture> Concrete(std::uint32_t seed, int width = 256, int height = 256);
};

}  // namespace scenes

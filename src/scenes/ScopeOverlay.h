#pragma once

#include <memory>

namespace platform {
class Sprite;
class Texture;
}  // namespace platform

namespace scenes {

/// The rifle scope as a picture for a full-screen Image: a dark ring around a clear circle
/// with a thin black reticle (cross lines with a gap, heavier posts towards the rim, a centre
/// dot), edges anti-aliased. The same size always gives the same pixels.
class ScopeOverlay {
 public:
  static constexpr int kMinSize = 16;

  /// A size x size texture; sizes are clamped to kMinSize..platform::Texture::kMaxSize.
  static std::shared_ptr<platform::Texture> MakeTexture(int size);
  /// The texture as a sprite over its whole area.
  static std::shared_ptr<platform::Sprite> MakeSprite(int size);

  // Proportions, as fractions of half the size
  static constexpr float kClearRadius = 0.94f;
  static constexpr float kGapRadius = 0.06f;
  static constexpr float kPostRadius = 0.6f;
};

}  // namespace scenes

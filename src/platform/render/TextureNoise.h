#pragma once

#include <cstdint>

namespace platform {

/// Noise for textures drawn in code: integer hashing and plain float arithmetic, no library
/// noise, so that the same seed gives the same pixels on every platform. The tiled noises
/// repeat after one unit in u and v, so textures made of them tile seamlessly.
class TextureNoise {
 public:
  /// The finest lattice a tiled noise takes; finer ones are coarsened to it.
  static constexpr int kMaxPeriod = 1 << 16;
  static constexpr int kMaxOctaves = 16;

  /// An avalanche hash of a lattice point (Wellons' lowbias32 over a mix of the coordinates).
  static std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y);
  /// A hash as a value in [0, 1).
  static float Unit(std::uint32_t hash);
  /// `value` into [0, period), also below 0; a period below 1 gives 0.
  static int Wrap(int value, int period);
  /// The smoothstep curve 3t² - 2t³.
  static float Smooth(float t);
  /// Value noise in [0, 1] on a lattice of `periodX` by `periodY` cells over the unit square,
  /// so that opposite edges meet: it repeats with period 1 in u and v. Periods are kept in 1
  /// to kMaxPeriod.
  static float Tiled(std::uint32_t seed, float u, float v, int periodX, int periodY);
  /// Octaves of tiled noise, each twice as fine and half as strong, in [0, 1]; 1 to
  /// kMaxOctaves of them.
  static float Fractal(std::uint32_t seed, float u, float v, int basePeriodX, int basePeriodY,
                       int octaves);
};

}  // namespace platform

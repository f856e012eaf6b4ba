#include "platform/render/TextureNoise.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"

namespace platform {
namespace {

int Period(std::int64_t cells) {
  return static_cast<int>(std::clamp<std::int64_t>(cells, 1, TextureNoise::kMaxPeriod));
}

// The place within the unit tile: the noise repeats, and the lattice indices stay small.
float InTile(float t) {
  return std::isfinite(t) ? t - std::floor(t) : 0.0f;
}

}  // namespace

std::uint32_t TextureNoise::Hash(std::uint32_t seed, std::int32_t x, std::int32_t y) {
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                    (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float TextureNoise::Unit(std::uint32_t hash) {
  return static_cast<float>(hash >> 8) * (1.0f / 16777216.0f);
}

int TextureNoise::Wrap(int value, int period) {
  if (period < 1) return 0;
  int wrapped = value % period;
  return wrapped < 0 ? wrapped + period : wrapped;
}

float TextureNoise::Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

float TextureNoise::Tiled(std::uint32_t seed, float u, float v, int periodX, int periodY) {
  periodX = Period(periodX);
  periodY = Period(periodY);
  float x = InTile(u) * periodX;
  float y = InTile(v) * periodY;
  int x0 = static_cast<int>(std::floor(x));
  int y0 = static_cast<int>(std::floor(y));
  float fx = Smooth(x - x0);
  float fy = Smooth(y - y0);
  auto corner = [&](int dx, int dy) {
    return Unit(Hash(seed, Wrap(x0 + dx, periodX), Wrap(y0 + dy, periodY)));
  };
  float bottom = Mathf::LerpUnclamped(corner(0, 0), corner(1, 0), fx);
  float top = Mathf::LerpUnclamped(corner(0, 1), corner(1, 1), fx);
  return Mathf::LerpUnclamped(bottom, top, fy);
}

float TextureNoise::Fractal(std::uint32_t seed, float u, float v, int basePeriodX, int basePeriodY,
                            int octaves) {
  octaves = std::clamp(octaves, 1, kMaxOctaves);
  float sum = 0.0f;
  float weight = 1.0f;
  float total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    const std::int64_t scale = std::int64_t{1} << octave;
    sum += weight * Tiled(seed + octave * 7919u, u, v, Period(basePeriodX * scale),
                          Period(basePeriodY * scale));
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

}  // namespace platform

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "platform/render/TextureNoise.h"

namespace {

using platform::TextureNoise;

TEST(TextureNoiseTest, HashSpreadsEvenlyAndNeighboursAreUnrelated) {
  constexpr int kSide = 256;
  std::array<int, 16> bins{};
  std::set<std::uint32_t> distinct;
  double neighbourGap = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t hash = TextureNoise::Hash(1, x, y);
      distinct.insert(hash);
      const float unit = TextureNoise::Unit(hash);
      ASSERT_GE(unit, 0.0f);
      ASSERT_LT(unit, 1.0f);
      ++bins[static_cast<int>(unit * 16)];
      neighbourGap += std::abs(unit - TextureNoise::Unit(TextureNoise::Hash(1, x + 1, y)));
    }
  }
  const int expected = kSide * kSide / 16;
  for (int count : bins) EXPECT_NEAR(count, expected, expected / 10);
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kSide * kSide)) << "no collisions";
  // Independent uniform values differ by a third on average.
  EXPECT_NEAR(neighbourGap / (kSide * kSide), 1.0 / 3, 0.01);
  EXPECT_EQ(TextureNoise::Hash(1, 5, 9), TextureNoise::Hash(1, 5, 9));
  EXPECT_NE(TextureNoise::Hash(1, 5, 9), TextureNoise::Hash(2, 5, 9));
  EXPECT_NE(TextureNoise::Hash(1, 5, 9), TextureNoise::Hash(1, 9, 5));
}

TEST(TextureNoiseTest, WrapAndSmoothAtTheirEdges) {
  struct Case {
    int value, period, expected;
  };
  for (const Case c :
       {Case{5, 4, 1}, {4, 4, 0}, {-1, 4, 3}, {-4, 4, 0}, {-9, 4, 3}, {3, 0, 0}, {3, -2, 0}}) {
    EXPECT_EQ(TextureNoise::Wrap(c.value, c.period), c.expected) << c.value << " % " << c.period;
  }
  EXPECT_EQ(TextureNoise::Smooth(0), 0);
  EXPECT_EQ(TextureNoise::Smooth(0.5f), 0.5f);
  EXPECT_EQ(TextureNoise::Smooth(1), 1);
  EXPECT_LT(TextureNoise::Smooth(0.01f), 0.001f) << "flat at the ends";
  EXPECT_GT(TextureNoise::Smooth(0.99f), 0.999f);
}

// The largest step between samples 1/1024 apart along u and v, across the seam included.
float LargestStep(auto noise) {
  constexpr int kSamples = 1024;
  float largest = 0;
  for (int j = 0; j < kSamples; j += 37) {
    const float v = j / float(kSamples);
    for (int i = 0; i < kSamples; ++i) {
      const float u = i / float(kSamples);
      const float next = (i + 1) / float(kSamples);
      largest = std::max(largest, std::abs(noise(next, v) - noise(u, v)));
      largest = std::max(largest, std::abs(noise(v, next) - noise(v, u)));
    }
  }
  return largest;
}

TEST(TextureNoiseTest, TiledNoiseMeetsTheLatticeAndIsSeamless) {
  const auto tiled = [](float u, float v) { return TextureNoise::Tiled(4, u, v, 8, 5); };
  // At lattice points it is the hash of the point, wrapped.
  EXPECT_EQ(tiled(3 / 8.0f, 2 / 5.0f), TextureNoise::Unit(TextureNoise::Hash(4, 3, 2)));
  EXPECT_EQ(tiled(0, 0), tiled(1, 1));
  EXPECT_EQ(tiled(0.3125f, 0.625f), tiled(1.3125f, -0.375f)) << "repeats every unit";
  EXPECT_LT(LargestStep(tiled), 0.05f) << "continuous, across the seam too";
  float low = 1;
  float high = 0;
  for (int i = 0; i < 4096; ++i) {
    const float value = tiled(i / 4096.0f, (i * 7 % 4096) / 4096.0f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_GT(high - low, 0.5f);
}

TEST(TextureNoiseTest, FractalIsSeamlessInRangeAndSafeOnBadArguments) {
  const auto fractal = [](float u, float v) { return TextureNoise::Fractal(2, u, v, 4, 4, 3); };
  EXPECT_LT(LargestStep(fractal), 0.1f);
  EXPECT_EQ(fractal(0.25f, 0.75f), TextureNoise::Fractal(2, 0.25f, 0.75f, 4, 4, 3));
  EXPECT_NE(fractal(0.25f, 0.75f), TextureNoise::Fractal(3, 0.25f, 0.75f, 4, 4, 3));

  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const int big = std::numeric_limits<int>::max();
  for (float value : {TextureNoise::Fractal(2, 0.5f, 0.5f, 4, 4, 0),
                      TextureNoise::Fractal(2, 0.5f, 0.5f, 0, -3, 3),
                      TextureNoise::Fractal(2, 0.5f, 0.5f, big, big, 1000),
                      TextureNoise::Fractal(2, kNaN, 1e30f, 4, 4, 3)}) {
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
  }
}

}  // namespace

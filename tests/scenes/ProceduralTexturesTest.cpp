#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/render/Texture.h"
#include "scenes/ProceduralTextures.h"

namespace {

using platform::Color32;
using platform::Texture;

struct Generator {
  const char* name;
  std::function<std::shared_ptr<Texture>(std::uint32_t seed, int width, int height)> make;
};

class ProceduralTextureTest : public testing::TestWithParam<Generator> {};

TEST_P(ProceduralTextureTest, IsDeterministicPerSeedAndOfTheSizeAsked) {
  const Generator& generator = GetParam();
  auto first = generator.make(7, 160, 128);
  auto again = generator.make(7, 160, 128);
  auto other = generator.make(8, 160, 128);
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(first->width(), 160);
  EXPECT_EQ(first->height(), 128);
  EXPECT_TRUE(std::ranges::equal(first->pixels(), again->pixels()));
  EXPECT_FALSE(std::ranges::equal(first->pixels(), other->pixels()));
  std::vector<Color32> distinct(first->pixels().begin(), first->pixels().end());
  std::ranges::sort(distinct, {}, [](Color32 c) { return (c.r << 16) | (c.g << 8) | c.b; });
  auto [last, end] = std::ranges::unique(distinct);
  EXPECT_GT(last - distinct.begin(), 20) << "a surface, not a flat fill";
  for (Color32 pixel : first->pixels()) ASSERT_EQ(pixel.a, 255);

  platform::LogCapture log;
  EXPECT_EQ(generator.make(7, 0, 64), nullptr);
  EXPECT_TRUE(log.Contains("refused size"));
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, ProceduralTextureTest,
    testing::Values(Generator{"BrickFacade", scenes::ProceduralTextures::BrickFacade},
                    Generator{"Asphalt", scenes::ProceduralTextures::Asphalt},
                    Generator{"Grass", scenes::ProceduralTextures::Grass},
                    Generator{"Concrete", scenes::ProceduralTextures::Concrete}),
    [](const auto& info) { return std::string(info.param.name); });


}  // namespace

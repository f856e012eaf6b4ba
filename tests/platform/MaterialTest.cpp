#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/TestEngine.h"

namespace {

using platform::Color;
using platform::Color32;
using platform::GameObject;
using platform::Material;
using platform::MeshRenderer;
using platform::Texture;
using platform::Vector3;
using testing_support::TestEngine;

class MaterialTest : public testing::Test {
 protected:
  MeshRenderer& AddRenderer(const char* name) {
    auto& renderer = test->CreateObject(name).AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(ground);
    return renderer;
  }

  TestEngine test;
  std::shared_ptr<Material> ground = std::make_shared<Material>();
};

TEST_F(MaterialTest, ASharedMaterialChangesEveryRendererThatHoldsIt) {
  MeshRenderer& first = AddRenderer("First");
  MeshRenderer& second = AddRenderer("Second");
  ground->SetColor(Color(113 / 255.0f, 133 / 255.0f, 142 / 255.0f, 191 / 255.0f));
  EXPECT_EQ(first.sharedMaterial()->color(), second.sharedMaterial()->color());
  EXPECT_EQ(second.sharedMaterial(), ground);
}

TEST_F(MaterialTest, MaterialGivesOneRendererItsOwnCopy) {
  auto albedo = Texture::Create("albedo", 4, 4);
  ground->SetName("Ground");
  ground->SetMainTexture(albedo);
  ground->SetFloat("_Glossiness", 0.25f);
  MeshRenderer& tinted = AddRenderer("Tinted");
  MeshRenderer& plain = AddRenderer("Plain");

  std::shared_ptr<Material> own = tinted.material();
  ASSERT_NE(own, ground);
  EXPECT_EQ(tinted.material(), own) << "made once, then kept";
  EXPECT_EQ(tinted.sharedMaterial(), own) << "the copy takes the shared one's place";
  EXPECT_EQ(own->name(), "Ground (Instance)");
  EXPECT_EQ(own->mainTexture(), albedo);
  EXPECT_FLOAT_EQ(own->GetFloat("_Glossiness"), 0.25f);

  own->SetColor(Color::Red());
  EXPECT_EQ(ground->color(), Color::White());
  EXPECT_EQ(plain.sharedMaterial()->color(), Color::White());

  tinted.SetSharedMaterial(ground);
  EXPECT_NE(tinted.material(), own) << "a new shared material gets a new copy";
}

TEST_F(MaterialTest, ATemplateCopyMakesItsOwnCopyToo) {
  GameObject& prefab = test->activeScene().CreateTemplate("Crate");
  prefab.AddComponent<MeshRenderer>().SetSharedMaterial(ground);
  std::shared_ptr<Material> prefabOwn = prefab.GetComponent<MeshRenderer>()->material();

  GameObject& copy = test->Instantiate(prefab, Vector3::Zero(), platform::Quaternion::Identity());
  auto* renderer = copy.GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial(), prefabOwn) << "copies share the template's materials";
  std::shared_ptr<Material> copyOwn = renderer->material();
  EXPECT_NE(copyOwn, prefabOwn);
  copyOwn->SetColor(Color::Green());
  EXPECT_EQ(prefabOwn->color(), Color::White());
}

TEST_F(MaterialTest, RenderersWithoutMaterialsGiveNone) {
  auto& bare = test->CreateObject("Bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(bare.sharedMaterial(), nullptr);
  EXPECT_EQ(bare.material(), nullptr);
}

TEST(MaterialPropertyTest, TexturesSwapByPropertyName) {
  Material stone;
  auto summer = Texture::Create("summer", 2, 2);
  auto winter = Texture::Create("winter", 2, 2);
  auto normals = Texture::Create("normals", 2, 2);
  stone.SetMainTexture(summer);
  stone.SetTexture("_DetailAlbedoMap", summer);

  // An environment variant replaces the textures in place.
  stone.SetTexture("_MainTex", winter);
  stone.SetTexture("_DetailAlbedoMap", winter);
  stone.SetTexture("_BumpMap", normals);
  EXPECT_EQ(stone.mainTexture(), winter) << "_MainTex is the main texture";
  EXPECT_EQ(stone.GetTexture("_DetailAlbedoMap"), winter);
  EXPECT_EQ(stone.GetTexture("_BumpMap"), normals);
  EXPECT_EQ(stone.GetTexture("_ParallaxMap"), nullptr);
  EXPECT_FALSE(stone.HasProperty("_ParallaxMap"));

  stone.SetTexture("_BumpMap", nullptr);
  EXPECT_FALSE(stone.HasProperty("_BumpMap"));
  EXPECT_TRUE(stone.HasProperty("_Color"));
  EXPECT_EQ(stone.GetColor("_EmissionColor"), Color::Clear());
  stone.SetColor("_EmissionColor", Color::Red());
  EXPECT_EQ(stone.GetColor("_EmissionColor"), Color::Red());

  stone.SetRenderQueue(9000);
  EXPECT_EQ(stone.renderQueue(), Material::kMaxRenderQueue);
}

TEST(TextureTest, SizesAndPixelsAreChecked) {
  platform::LogCapture log;
  for (auto [width, height] : {std::pair{0, 4}, {4, -1}, {Texture::kMaxSize + 1, 1}}) {
    EXPECT_EQ(Texture::Create("bad", width, height), nullptr) << width << "x" << height;
  }
  EXPECT_EQ(log.Count("Texture 'bad': refused size"), 3);

  auto texture = Texture::Create("tile", 3, 2);
  Color32 red{255, 0, 0, 255};
  texture->SetPixel(2, 1, red);
  EXPECT_EQ(texture->GetPixel(2, 1), red);
  EXPECT_EQ(texture->GetPixel(-1, 3), red) << "repeat wraps both ways";
  texture->SetWrapMode(platform::TextureWrapMode::Clamp);
  EXPECT_EQ(texture->GetPixel(9, 9), red) << "clamp holds the edge";

  std::uint64_t version = texture->version();
  texture->SetPixel(3, 0, red);
  EXPECT_TRUE(log.Contains("pixel (3, 0) is outside the image"));
  std::vector<Color32> tooFew(5);
  texture->SetPixels(tooFew);
  EXPECT_TRUE(log.Contains("refused 5 pixels for a 3x2 image"));
  EXPECT_EQ(texture->version(), version) << "refused writes change nothing";
}

TEST(SpriteTest, RefusesRectsOutsideItsTextureAndPlacesByThePivot) {
  TestEngine test;
  auto sheet = Texture::Create("sheet", 200, 100);
  platform::LogCapture log;
  EXPECT_EQ(platform::Sprite::Create(sheet, {150, 0, 100, 100}), nullptr);
  EXPECT_EQ(platform::Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
  EXPECT_EQ(platform::Sprite::Create(sheet, {0, 0, 10, 10}, {0.5f, 0.5f}, 0), nullptr);
  EXPECT_EQ(log.Lines().size(), 3u);

  auto& renderer = test->CreateObject("Mark").AddComponent<platform::SpriteRenderer>();
  renderer.sprite = platform::Sprite::Create(sheet, {0, 0, 200, 100}, {0, 0}, 100);
  // 2 x 1 units standing on its lower-left pivot; flipping mirrors it about the pivot.
  EXPECT_EQ(renderer.bounds(), (platform::Bounds{{1, 0.5f, 0}, {1, 0.5f, 0}}));
  renderer.flipX = true;
  EXPECT_EQ(renderer.bounds(), (platform::Bounds{{-1, 0.5f, 0}, {1, 0.5f, 0}}));
}

TEST(LineRendererTest, PointIndicesAreChecked) {
  TestEngine test;
  auto& line = test->CreateObject("Tracer").AddComponent<platform::LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(1, {0, 0, 10});
  platform::LogCapture log;
  line.SetPosition(2, {1, 1, 1});
  line.SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(line.GetPosition(5), Vector3::Zero());
  EXPECT_EQ(log.Count("LineRenderer on 'Tracer': no point"), 3);
  EXPECT_THAT(line.positions(), testing::ElementsAre(Vector3::Zero(), Vector3(0, 0, 10)));

  line.startWidth = 0.2f;
  line.endWidth = 0.1f;
  EXPECT_EQ(line.bounds(), (platform::Bounds{{0, 0, 5}, {0.1f, 0.1f, 5.1f}}));
}

}  // namespace

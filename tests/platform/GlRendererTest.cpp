#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Skybox.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace {

using platform::Camera;
using platform::CameraClearFlags;
using platform::Color;
using platform::Color32;
using platform::FogMode;
using platform::GameObject;
using platform::GlRenderer;
using platform::Light;
using platform::LightType;
using platform::Material;
using platform::MeshFactory;
using platform::MeshFilter;
using platform::MeshRenderer;
using platform::Quaternion;
using platform::Rect;
using platform::Texture;
using platform::UiDrawList;
using platform::Vector3;
using testing_support::TestEngine;

constexpr int kSize = 64;
constexpr int kCentre = kSize / 2;
constexpr Color kBlue{0.0f, 0.0f, 1.0f};

/// A hidden window with a GL 3.3 core or GLES 3.0 context on the offscreen video driver.
class OffscreenContext {
 public:
  static std::unique_ptr<OffscreenContext> Open(bool gles, std::string* error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      *error = SDL_GetError();
      return nullptr;
    }
    auto context = std::unique_ptr<OffscreenContext>(new OffscreenContext);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    context->window_ =
        SDL_CreateWindow("test", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (context->window_) context->context_ = SDL_GL_CreateContext(context->window_);
    if (!context->context_) {
      *error = SDL_GetError();
      return nullptr;
    }
    return context;
  }
  ~OffscreenContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

 private:
  OffscreenContext() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

testing::AssertionResult Near(Color32 actual, Color expected, int tolerance = 3) {
  Color32 want = Color32::From(expected);
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, want.r) || off(actual.g, want.g) || off(actual.b, want.b)) {
    return testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
  }
  return testing::AssertionSuccess();
}

/// An engine drawing into a kSize x kSize offscreen frame.
class Drawing {
 public:
  explicit Drawing(bool gles) {
    context_ = OffscreenContext::Open(gles, &error);
    if (!context_) return;
    renderer = GlRenderer::Create(SDL_GL_GetProcAddress, gles, &error);
    test->screen().SetSize(kSize, kSize);
    test->SetPresenter(renderer.get());
  }
  ~Drawing() {
    test->SetPresenter(nullptr);
    renderer.reset();  // while its context lives
  }

  bool ready() const { return renderer != nullptr; }

  Camera& AddCamera(Vector3 position = {}, float depth = 0.0f, Color background = kBlue) {
    Camera& camera = test->CreateObject("Camera").AddComponent<Camera>();
    camera.transform().SetPosition(position);
    camera.SetDepth(depth);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(background);
    return camera;
  }

  /// A box `size` wide centred at `position`, in plain colour.
  MeshRenderer& AddBox(Vector3 position, Color color, float size = 1.0f,
                       std::string shader = "Unlit/Color", int layer = 0) {
    GameObject& object = test->CreateObject("Box");
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    object.AddComponent<MeshFilter>().sharedMesh = MeshFactory::Box({size, size, size});
    auto& renderer = object.AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(std::move(shader));
    material->SetColor(color);
    renderer.SetSharedMaterial(material);
    return renderer;
  }

  Color32 Pixel(int x, int y) const { return renderer->ReadPixels(x, y, 1, 1).at(0); }
  Color32 Centre() const { return Pixel(kCentre, kCentre); }

  std::string error;
  TestEngine test;
  std::unique_ptr<GlRenderer> renderer;

 private:
  std::unique_ptr<OffscreenContext> context_;
};

// Each test runs on both context kinds: GL 3.3 core and GLES 3.0.
class GlRendererTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ASSERT_TRUE(draw.ready()) << draw.error; }

  Drawing draw{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33"; });

TEST_P(GlRendererTest, UnlitBoxColoursTheCentreAndLeavesTheCornerClear) {
  draw.AddCamera();
  draw.AddBox({0, 0, 3}, Color::Red());
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), Color::Red()));
  EXPECT_TRUE(Near(draw.Pixel(0, 0), kBlue));
  EXPECT_TRUE(Near(draw.Pixel(kSize - 1, kSize - 1), kBlue));
}

TEST_P(GlRendererTest, WithoutACameraTheScreenIsClearedToBlack) {
  Camera& camera = draw.AddCamera();
  draw.test.Frames(1);
  ASSERT_TRUE(Near(draw.Centre(), kBlue));
  draw.test->RemoveNow(camera.gameObject());
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), Color::Black()));
}

TEST_P(GlRendererTest, BoxBehindTheCameraIsNotDrawn) {
  draw.AddCamera();
  draw.AddBox({0, 0, -3}, Color::Red());
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), kBlue));
}

TEST_P(GlRendererTest, MeshesOutsideTheViewCostNoDrawCall) {
  draw.AddCamera();
  draw.AddBox({0, 0, 3}, Color::Red());
  draw.test.Frames(1);
  int one = draw.renderer->stats().drawCalls;
  // Behind, beside, beyond the far plane; and one straddling the view's left edge.
  for (Vector3 away : {Vector3{0, 0, -3}, Vector3{30, 0, 3}, Vector3{0, 0, 2000}}) {
    draw.AddBox(away, Color::Green());
  }
  draw.test.Frames(1);
  EXPECT_EQ(draw.renderer->stats().drawCalls, one);
  draw.AddBox({-2.2f, 0, 3}, Color::Green());
  draw.test.Frames(1);
  EXPECT_EQ(draw.renderer->stats().drawCalls, one + 1);
  EXPECT_TRUE(Near(draw.Pixel(0, kCentre), Color::Green()));
}

TEST_P(GlRendererTest, CullingMaskHidesALayer) {
  Camera& camera = draw.AddCamera();
  draw.AddBox({0, 0, 3}, Color::Red(), 1.0f, "Unlit/Color", 8);
  camera.SetCullingMask(~(1 << 8));
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), kBlue));
  camera.SetCullingMask(1 << 8);
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), Color::Red()));
}

TEST_P(GlRendererTest, CamerasDrawByDepthAndADepthClearDrawsOverTheOneBefore) {
  // The view camera sees a big red box; the rifle camera only a small green one, farther off.
  Camera& view = draw.AddCamera();
  view.SetCullingMask(1 << 0);
  draw.AddBox({0, 0, 3}, Color::Red(), 2.0f);
  Camera& rifle = draw.AddCamera({}, 1.0f);
  rifle.SetClearFlags(CameraClearFlags::Depth);
  rifle.SetCullingMask(1 << 9);
  draw.AddBox({0, 0, 6}, Color::Green(), 1.0f, "Unlit/Color", 9);
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), Color::Green()));
  EXPECT_TRUE(Near(draw.Pixel(kSize / 4, kCentre), Color::Red()));

  // Drawn first, its picture is cleared away by the view camera's solid colour.
  rifle.SetDepth(-1.0f);
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), Color::Red()));
}

TEST_P(GlRendererTest, CameraClearsAndDrawsOnlyInsideItsViewport) {
  draw.AddCamera();
  Camera& corner = draw.AddCamera({}, 1.0f, Color::Green());
  corner.SetRect({0.5f, 0.5f, 0.5f, 0.5f});
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Pixel(kSize * 3 / 4, kSize * 3 / 4), Color::Green()));
  EXPECT_TRUE(Near(draw.Pixel(kSize / 4, kSize / 4), kBlue));
  EXPECT_TRUE(Near(draw.Pixel(kSize * 3 / 4, kSize / 4), kBlue));
}

TEST_P(GlRendererTest, SkyIsAGradientFromTheCameraSkyMaterial) {
  Camera& camera = draw.AddCamera();
  camera.SetClearFlags(CameraClearFlags::Skybox);
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), kBlue)) << "no sky material: the background colour";

  auto sky = std::make_shared<Material>("Skybox/Gradient");
  sky->SetColor("_SkyTint", Color::Red());
  sky->SetColor("_GroundColor", Color::Green());
  camera.gameObject().AddComponent<platform::Skybox>().material = sky;
  draw.test.Frames(1);
  Color32 top = draw.Pixel(kCentre, kSize - 1), bottom = draw.Pixel(kCentre, 0);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.g, 55);
  EXPECT_GT(bottom.g, 200);
  EXPECT_LT(bottom.r, 55);
  // The horizon, straight ahead between the middle rows, is halfway.
  Color32 above = draw.Pixel(kCentre, kCentre), below = draw.Pixel(kCentre, kCentre - 1);
  EXPECT_NEAR((above.r + below.r) / 2.0, 127.5, 4.0);
  EXPECT_NEAR((above.g + below.g) / 2.0, 127.5, 4.0);
}

struct LightCase {
  const char* name;
  LightType type;
  Vector3 forward;
  float expected;  // brightness of the face towards the camera
};

TEST_P(GlRendererTest, LightsBrightenTheFacesTheyShineOn) {
  // Ambient 0.2; the face is 2.5 m from lights at the camera, which reach 10 m: (1 - 0.25)².
  const LightCase cases[] = {
      {"sun onto the face", LightType::Directional, Vector3::Forward(), 1.0f},
      {"sun from behind", LightType::Directional, Vector3::Back(), 0.2f},
      {"spot onto the face", LightType::Spot, Vector3::Forward(), 0.2f + 0.5625f},
      {"spot turned away", LightType::Spot, Vector3::Back(), 0.2f},
      {"point light", LightType::Point, Vector3::Back(), 0.2f + 0.5625f},
  };
  draw.renderer->renderSettings().ambientLight = {0.2f, 0.2f, 0.2f};
  draw.AddCamera({}, 0.0f, Color::Black());
  // Turned, so that normals the model matrix does not turn would face sideways.
  draw.AddBox({0, 0, 3}, Color::White(), 1.0f, "Standard")
      .transform()
      .SetRotation(Quaternion::Euler(0, 90, 0));
  for (const LightCase& c : cases) {
    GameObject& object = draw.test->CreateObject("Light");
    object.transform().SetRotation(Quaternion::LookRotation(c.forward, Vector3::Up()));
    Light& light = object.AddComponent<Light>();
    light.type = c.type;
    draw.test.Frames(1);
    EXPECT_TRUE(Near(draw.Centre(), {c.expected, c.expected, c.expected})) << c.name;
    draw.test->RemoveNow(object);
  }
}

struct FogCase {
  const char* name;
  FogMode mode;
  float density, start, end;
  float visibility;  // of the box's face, 50 m away
};

TEST_P(GlRendererTest, FogTintsFarObjectsTowardTheFogColour) {
  const FogCase cases[] = {
      {"linear", FogMode::Linear, 0.0f, 10.0f, 90.0f, 0.5f},
      {"exponential", FogMode::Exponential, 0.02f, 0.0f, 0.0f, std::exp(-1.0f)},
      {"exponential squared", FogMode::ExponentialSquared, 0.01f, 0.0f, 0.0f, std::exp(-0.25f)},
  };
  draw.AddCamera();
  draw.AddBox({0, 0, 50.5f}, Color::White());
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), Color::White())) << "fog off";
  auto& settings = draw.renderer->renderSettings();
  settings.fog = true;
  settings.fogColor = Color::Green();
  for (const FogCase& c : cases) {
    settings.fogMode = c.mode;
    settings.fogDensity = c.density;
    settings.fogStartDistance = c.start;
    settings.fogEndDistance = c.end;
    draw.test.Frames(1);
    EXPECT_TRUE(Near(draw.Centre(), {c.visibility, 1.0f, c.visibility})) << c.name;
  }
}

TEST_P(GlRendererTest, TexturedQuadSamplesItsTextureBottomRowFirst) {
  auto texture = Texture::Create("checks", 2, 2);
  texture->SetFilterMode(platform::FilterMode::Point);
  texture->SetPixels(std::vector<Color32>{
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  draw.AddCamera();
  GameObject& quad = draw.test->CreateObject("Quad");
  quad.transform().SetPosition({0, 0, 1});
  quad.AddComponent<MeshFilter>().sharedMesh = MeshFactory::Quad(2, 2);
  auto material = std::make_shared<Material>("Unlit/Texture");
  material->SetMainTexture(texture);
  quad.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Pixel(kSize / 4, kSize / 4), Color::Red()));
  EXPECT_TRUE(Near(draw.Pixel(kSize * 3 / 4, kSize / 4), Color::Green()));
  EXPECT_TRUE(Near(draw.Pixel(kSize / 4, kSize * 3 / 4), kBlue));
  EXPECT_TRUE(Near(draw.Pixel(kSize * 3 / 4, kSize * 3 / 4), Color::White()));

  // New sampling settings show on the next frame: blended texels are no longer pure.
  texture->SetFilterMode(platform::FilterMode::Bilinear);
  draw.test.Frames(1);
  EXPECT_FALSE(Near(draw.Pixel(kSize / 4, kSize / 4), Color::Red()));

  // So do new pixels.
  texture->Fill({0, 0, 0, 255});
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Pixel(kSize / 4, kSize / 4), Color::Black()));
}

struct DrawableCase {
  const char* name;
  std::function<GameObject&(TestEngine&)> add;
  Color expected;
};

TEST_P(GlRendererTest, SpritesLinesAndParticlesShowWhereTheyAre) {
  auto red = Texture::Create("red", 4, 4);
  red->Fill({255, 0, 0, 255});
  const DrawableCase cases[] = {
      {"sprite",
       [&](TestEngine& test) -> GameObject& {
         GameObject& object = test->CreateObject("Sprite");
         object.transform().SetPosition({0, 0, 3});
         object.AddComponent<platform::SpriteRenderer>().sprite =
             platform::Sprite::Create(red, {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
         return object;
       },
       Color::Red()},
      {"line",
       [](TestEngine& test) -> GameObject& {
         auto& line = test->CreateObject("Line").AddComponent<platform::LineRenderer>();
         std::vector<Vector3> points{{-1, 0, 3}, {1, 0, 3}};
         line.SetPositions(points);
         line.startWidth = line.endWidth = 0.5f;
         line.startColor = line.endColor = Color::Green();
         return line.gameObject();
       },
       Color::Green()},
      {"particle",
       [](TestEngine& test) -> GameObject& {
         GameObject& object = test->CreateObject("Particles");
         object.transform().SetPosition({0, 0, 3});
         auto& particles = object.AddComponent<platform::ParticleSystem>();
         particles.playOnAwake = false;
         particles.shape.radius = 0.0f;
         particles.startSpeed = 0.0f;
         particles.startLifetime = 100.0f;
         particles.startColor = Color::Red();
         particles.Emit(1);
         return object;
       },
       Color::Red()},
  };
  draw.AddCamera();
  for (const DrawableCase& c : cases) {
    GameObject& object = c.add(draw.test);
    draw.test.Frames(1);
    EXPECT_TRUE(Near(draw.Centre(), c.expected, 12)) << c.name;
    EXPECT_TRUE(Near(draw.Pixel(0, 0), kBlue)) << c.name;
    draw.test->RemoveNow(object);
  }
}

TEST_P(GlRendererTest, UiQuadsLandOnTheirPixelRectsInOrder) {
  auto green = Texture::Create("green", 1, 1);
  green->Fill({0, 255, 0, 255});
  UiDrawList list;
  list.quads.push_back({.rect = {10, 20, 8, 6}, .color = Color::Red()});
  list.quads.push_back({.rect = {40, 40, 10, 10}, .texture = green.get()});
  // Half-transparent white over the green quad's left half.
  list.quads.push_back({.rect = {35, 40, 10, 10}, .color = {1, 1, 1, 0.5f}});
  draw.renderer->SetUiDrawList(&list);
  draw.AddCamera({}, 0.0f, Color::Black());
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Pixel(10, 20), Color::Red()));
  EXPECT_TRUE(Near(draw.Pixel(17, 25), Color::Red()));
  for (auto [x, y] : {std::pair{9, 20}, {18, 20}, {10, 19}, {10, 26}}) {
    EXPECT_TRUE(Near(draw.Pixel(x, y), Color::Black())) << x << ", " << y;
  }
  EXPECT_TRUE(Near(draw.Pixel(47, 45), Color::Green()));
  EXPECT_TRUE(Near(draw.Pixel(42, 45), {0.5f, 1.0f, 0.5f}));
  EXPECT_TRUE(Near(draw.Pixel(37, 45), {0.5f, 0.5f, 0.5f}));
  draw.renderer->SetUiDrawList(nullptr);
}

TEST_P(GlRendererTest, SteadyFramesMakeNoGlObjectsAndGoneOwnersAreReleased) {
  auto texture = Texture::Create("white", 2, 2);
  texture->Fill({255, 255, 255, 255});
  UiDrawList list;
  list.quads.push_back({.rect = {0, 0, 4, 4}, .texture = texture.get()});
  draw.renderer->SetUiDrawList(&list);
  draw.AddCamera();
  MeshRenderer& box = draw.AddBox({0, 0, 3}, Color::Red());
  box.sharedMaterial()->SetMainTexture(texture);
  draw.test.Frames(1);
  platform::GlRendererStats first = draw.renderer->stats();
  EXPECT_EQ(first.meshesCached, 1);
  EXPECT_GT(first.drawCalls, 1);

  draw.test.Frames(3);
  // A changed mesh uploads into the objects it has.
  auto& mesh = *box.gameObject().GetComponent<MeshFilter>()->sharedMesh;
  std::vector<Vector3> moved = mesh.vertices();
  for (Vector3& v : moved) v = v + Vector3{5, 0, 0};
  mesh.SetVertices(moved);
  draw.test.Frames(1);
  EXPECT_TRUE(Near(draw.Centre(), kBlue)) << "the moved mesh is drawn";
  EXPECT_EQ(draw.renderer->stats().objectsCreated, first.objectsCreated);

  draw.test->RemoveNow(box.gameObject());
  draw.renderer->SetUiDrawList(nullptr);
  texture.reset();
  // The object goes at the end of the frame, its copies with the next one.
  draw.test.Frames(2);
  platform::GlRendererStats after = draw.renderer->stats();
  EXPECT_EQ(after.meshesCached, 0);
  EXPECT_EQ(after.texturesCached, first.texturesCached - 1);
}

TEST(GlRendererCreateTest, RefusesAMissingLoaderOrMissingFunctions) {
  std::string error;
  EXPECT_EQ(GlRenderer::Create(nullptr, false, &error), nullptr);
  EXPECT_NE(error.find("loader"), std::string::npos) << error;
  auto nothing = [](const char*) -> void* { return nullptr; };
  EXPECT_EQ(GlRenderer::Create(nothing, false, &error), nullptr);
  EXPECT_NE(error.find("glDrawElements"), std::string::npos) << error;
}

// Fine detail in every channel, so that sampling differences between contexts show.
std::shared_ptr<Texture> Detailed(int size) {
  auto texture = Texture::Create("detail", size, size);
  std::vector<Color32> pixels;
  for (int i = 0; i < size * size; ++i) {
    const auto shade = [i](unsigned prime) { return std::uint8_t(i * prime % 251); };
    pixels.push_back({shade(7), shade(13), shade(29), 255});
  }
  texture->SetPixels(pixels);
  return texture;
}

// A lit, fogged, textured scene with particles and UI, read back whole.
std::vector<Color32> DrawScene(bool gles, std::string* error) {
  Drawing draw(gles);
  if (!draw.ready()) {
    *error = draw.error;
    return {};
  }
  auto& settings = draw.renderer->renderSettings();
  settings.fog = true;
  settings.fogDensity = 0.05f;
  draw.AddCamera({0, 1, -2});
  draw.test->CreateObject("Sun").AddComponent<Light>().type = LightType::Directional;
  MeshRenderer& box = draw.AddBox({0.5f, 0, 4}, Color::White(), 2.0f, "Standard");
  box.transform().SetRotation(Quaternion::Euler(30, 40, 0));
  box.sharedMaterial()->SetMainTexture(Detailed(64));
  draw.AddBox({-2, 0, 8}, {0.8f, 0.6f, 0.2f}, 3.0f, "Standard");
  UiDrawList list;
  list.quads.push_back({.rect = {4, 4, 20, 10}, .color = {1, 1, 0, 0.7f}});
  draw.renderer->SetUiDrawList(&list);
  draw.test.Frames(1);
  return draw.renderer->ReadPixels(0, 0, kSize, kSize);
}

TEST(GlRendererContextsTest, GlesDrawsTheSameSceneAsGl) {
  std::string error;
  std::vector<Color32> gl = DrawScene(false, &error);
  ASSERT_FALSE(gl.empty()) << error;
  std::vector<Color32> gles = DrawScene(true, &error);
  ASSERT_EQ(gles.size(), gl.size()) << error;
  int worst = 0;
  for (std::size_t i = 0; i < gl.size(); ++i) {
    for (auto channel : {&Color32::r, &Color32::g, &Color32::b}) {
      worst = std::max(worst, std::abs(int(gl[i].*channel) - int(gles[i].*channel)));
    }
  }
  EXPECT_LE(worst, 4);
}

}  // namespace

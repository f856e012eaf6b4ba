#include "platform/backends/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/backends/gl/GlFunctions.h"
#include "platform/backends/gl/GlProgram.h"
#include "platform/backends/gl/GlResourceCache.h"
#include "platform/backends/gl/GlShaderSources.h"
#include "platform/base/Bounds.h"
#include "platform/base/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Skybox.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

using GlShaderSources::kMaxLocalLights;

constexpr std::array<const char*, 3> kMeshAttributes{"aPosition", "aNormal", "aUv"};
constexpr std::array<const char*, 3> kColoredAttributes{"aPosition", "aUv", "aColor"};
constexpr int kParticleTextureSize = 32;

struct ColoredVertex {
  float x, y, z, u, v, r, g, b, a;
};

/// A run of triangles in the stream that share a texture.
struct Batch {
  GLuint texture = 0;
  GLint first = 0;
  GLsizei count = 0;
};

struct MeshProgram {
  GLuint id = 0;
  GLint model, viewProjection, normalMatrix, color, texture, lit, ambient, sunDirection, sunColor,
      localCount, localPosition, localDirection, localColor, localShape, fogMode, fogColor,
      fogParams, cameraPosition;
};

struct SkyProgram {
  GLuint id = 0;
  GLint inverseViewProjection, top, horizon, bottom, texture, textured;
};

struct ColoredProgram {
  GLuint id = 0;
  GLint matrix, texture;
};

/// The lights one camera's meshes are lit by, laid out as the shader reads them.
struct CameraLights {
  Vector3 sunDirection{0.0f, -1.0f, 0.0f};
  Vector3 sunColor;
  int localCount = 0;
  std::array<float, 3 * kMaxLocalLights> position{};
  std::array<float, 3 * kMaxLocalLights> direction{};
  std::array<float, 3 * kMaxLocalLights> color{};
  std::array<float, 3 * kMaxLocalLights> shape{};
};

struct MeshItem {
  const MeshRenderer* renderer;
  const std::shared_ptr<Mesh>* mesh;
  const Material* material;
};

Vector3 Rgb(Color color, float scale = 1.0f) {
  return {color.r * scale, color.g * scale, color.b * scale};
}

void Store(std::array<float, 3 * kMaxLocalLights>& array, int index, Vector3 value) {
  array[3 * index] = value.x;
  array[3 * index + 1] = value.y;
  array[3 * index + 2] = value.z;
}

// Cofactors of the upper 3x3: the inverse transpose up to scale, which is all the shader
// needs since it normalises. The sign of the determinant keeps mirrored objects' normals out.
std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
  auto at = [&](int row, int column) { return model(row, column); };
  std::array<float, 9> cofactor{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (column + 1) % 3, c1 = (column + 2) % 3;
      cofactor[column * 3 + row] = at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0);
    }
  }
  float determinant = at(0, 0) * cofactor[0] + at(0, 1) * cofactor[3] + at(0, 2) * cofactor[6];
  if (determinant < 0.0f) {
    for (float& value : cofactor) value = -value;
  }
  return cofactor;
}

/// Pixels to clip space, the origin at the bottom left.
Matrix4x4 PixelMatrix(float width, float height) {
  Matrix4x4 matrix;
  matrix(0, 0) = 2.0f / std::max(width, 1.0f);
  matrix(1, 1) = 2.0f / std::max(height, 1.0f);
  matrix(0, 3) = -1.0f;
  matrix(1, 3) = -1.0f;
  return matrix;
}

std::shared_ptr<Texture> SoftDisc() {
  auto texture = Texture::Create("particle", kParticleTextureSize, kParticleTextureSize);
  std::vector<Color32> pixels;
  pixels.reserve(kParticleTextureSize * kParticleTextureSize);
  float half = kParticleTextureSize / 2.0f;
  for (int y = 0; y < kParticleTextureSize; ++y) {
    for (int x = 0; x < kParticleTextureSize; ++x) {
      float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      float fade = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      pixels.push_back(Color32::From({1.0f, 1.0f, 1.0f, fade * fade * (3.0f - 2.0f * fade)}));
    }
  }
  texture->SetPixels(pixels);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  return texture;
}

std::shared_ptr<Texture> White() {
  auto texture = Texture::Create("white", 1, 1);
  texture->Fill({255, 255, 255, 255});
  return texture;
}

/// The six planes of a view-projection's frustum as (normal, offset), inside where
/// Dot(normal, p) + offset >= 0: each is the w row plus or minus another row.
using Frustum = std::array<std::array<float, 4>, 6>;

Frustum FrustumOf(const Matrix4x4& viewProjection) {
  Frustum planes{};
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      float sign = side == 0 ? 1.0f : -1.0f;
      for (int column = 0; column < 4; ++column) {
        planes[axis * 2 + side][column] =
            viewProjection(3, column) + sign * viewProjection(axis, column);
      }
    }
  }
  return planes;
}

bool Outside(const Frustum& frustum, const Bounds& box) {
  for (const auto& plane : frustum) {
    // The box corner farthest along the plane's normal.
    float reach = std::abs(plane[0]) * box.extents.x + std::abs(plane[1]) * box.extents.y +
                  std::abs(plane[2]) * box.extents.z;
    float centre =
        plane[0] * box.center.x + plane[1] * box.center.y + plane[2] * box.center.z + plane[3];
    if (centre + reach < 0.0f) return true;
  }
  return false;
}

bool Unlit(const Material& material) {
  return material.shaderName().starts_with("Unlit");
}

Color PropertyOr(const Material& material, std::string_view property, Color fallback) {
  return material.HasProperty(property) ? material.GetColor(property) : fallback;
}

}  // namespace

struct GlRenderer::Impl {
  GlFunctions gl;
  bool gles = false;
  MeshProgram mesh;
  SkyProgram sky;
  ColoredProgram colored;
  GLuint emptyVertexArray = 0;
  GLuint streamVertexArray = 0;
  GLuint streamBuffer = 0;
  std::uint64_t ownObjects = 0;
  std::unique_ptr<GlResourceCache> cache;
  std::shared_ptr<Texture> white = White();
  std::shared_ptr<Texture> particle = SoftDisc();
  Material defaultMaterial;
  int drawCalls = 0;
  // Reused from frame to frame so that a steady frame allocates nothing.
  std::vector<ColoredVertex> vertices;
  std::vector<Batch> batches;
  std::vector<MeshItem> meshItems;
  std::vector<const Light*> localLights;

  ~Impl();
  bool Init(std::string* error);
  bool BuildPrograms(std::string* error);
  void MakeStream();

  // One camera
  void DrawCamera(Drawables& drawables, Camera& camera, const RenderSettings& settings);
  void Clear(Camera& camera, const Matrix4x4& viewProjection);
  void DrawSky(const Material& material, const Matrix4x4& viewProjection);
  CameraLights GatherLights(Drawables& drawables, Vector3 cameraPosition);
  void DrawMeshes(Drawables& drawables, const Camera& camera, const Matrix4x4& viewProjection,
                  const RenderSettings& settings);
  void SetMeshFrame(const Matrix4x4& viewProjection, Vector3 cameraPosition,
                    const CameraLights& lights, const RenderSettings& settings);
  void DrawMesh(const MeshItem& item);
  void SetTransparent(bool transparent);
  void DrawSprites(Drawables& drawables, const Camera& camera, const Matrix4x4& viewProjection);
  void DrawLines(Drawables& drawables, const Camera& camera, const Matrix4x4& viewProjection);
  void DrawParticles(Drawables& drawables, const Camera& camera, const Matrix4x4& viewProjection);
  void ClearScreen(const Screen& screen);
  void DrawUi(const UiDrawList& list, const Screen& screen);

  // The stream of vertex-coloured triangles
  void AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uv,
               const std::array<Color, 4>& colors, GLuint texture);
  void Flush(const Matrix4x4& matrix);
};

GlRenderer::Impl::~Impl() {
  if (!gl.DeleteProgram) return;  // never loaded
  cache.reset();
  for (GLuint program : {mesh.id, sky.id, colored.id}) gl.DeleteProgram(program);
  for (GLuint array : {emptyVertexArray, streamVertexArray}) gl.DeleteVertexArrays(1, &array);
  gl.DeleteBuffers(1, &streamBuffer);
}

bool GlRenderer::Impl::Init(std::string* error) {
  if (!gl.GetString(GL_VERSION)) {
    if (error) *error = "no current GL context";
    return false;
  }
  if (!BuildPrograms(error)) return false;
  cache = std::make_unique<GlResourceCache>(gl);
  MakeStream();
  return true;
}

bool GlRenderer::Impl::BuildPrograms(std::string* error) {
  using namespace GlShaderSources;
  mesh.id = GlProgram::Build(gl, gles, kMeshVertex, kMeshFragment, kMeshAttributes, error);
  sky.id = mesh.id ? GlProgram::Build(gl, gles, kSkyVertex, kSkyFragment, {}, error) : 0;
  colored.id = sky.id ? GlProgram::Build(gl, gles, kColoredVertex, kColoredFragment,
                                         kColoredAttributes, error)
                      : 0;
  if (!colored.id) return false;
  ownObjects += 3;
  auto in = [this](GLuint program) {
    return [this, program](const char* name) { return gl.GetUniformLocation(program, name); };
  };
  auto m = in(mesh.id);
  mesh = {mesh.id,
          m("uModel"),
          m("uViewProjection"),
          m("uNormalMatrix"),
          m("uColor"),
          m("uTexture"),
          m("uLit"),
          m("uAmbient"),
          m("uSunDirection"),
          m("uSunColor"),
          m("uLocalCount"),
          m("uLocalPosition"),
          m("uLocalDirection"),
          m("uLocalColor"),
          m("uLocalShape"),
          m("uFogMode"),
          m("uFogColor"),
          m("uFogParams"),
          m("uCameraPosition")};
  auto s = in(sky.id);
  sky = {sky.id,        s("uInverseViewProjection"),
         s("uTop"),     s("uHorizon"),
         s("uBottom"),  s("uTexture"),
         s("uTextured")};
  auto c = in(colored.id);
  colored = {colored.id, c("uMatrix"), c("uTexture")};
  return true;
}

void GlRenderer::Impl::MakeStream() {
  gl.GenVertexArrays(1, &emptyVertexArray);
  gl.GenVertexArrays(1, &streamVertexArray);
  gl.GenBuffers(1, &streamBuffer);
  ownObjects += 3;
  gl.BindVertexArray(streamVertexArray);
  gl.BindBuffer(GL_ARRAY_BUFFER, streamBuffer);
  constexpr GLsizei stride = sizeof(ColoredVertex);
  for (GLuint attribute = 0; attribute < 3; ++attribute) gl.EnableVertexAttribArray(attribute);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<const void*>(3 * sizeof(float)));
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<const void*>(5 * sizeof(float)));
  gl.BindVertexArray(0);
}

// One camera

void GlRenderer::Impl::DrawCamera(Drawables& drawables, Camera& camera, const RenderSettings& settings) {
  Rect pixels = camera.pixelRect();
  auto x = static_cast<GLint>(std::lround(pixels.x));
  auto y = static_cast<GLint>(std::lround(pixels.y));
  auto width = static_cast<GLsizei>(std::lround(pixels.xMax())) - x;
  auto height = static_cast<GLsizei>(std::lround(pixels.yMax())) - y;
  if (width <= 0 || height <= 0) return;
  gl.Viewport(x, y, width, height);
  // Clears ignore the viewport: the scissor keeps them inside it.
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(x, y, width, height);

  Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Clear(camera, viewProjection);
  DrawMeshes(drawables, camera, viewProjection, settings);
  // What blends comes after every opaque surface, and writes no depth.
  SetTransparent(true);
  gl.Disable(GL_CULL_FACE);
  DrawSprites(drawables, camera, viewProjection);
  DrawLines(drawables, camera, viewProjection);
  DrawParticles(drawables, camera, viewProjection);
  gl.Enable(GL_CULL_FACE);
  SetTransparent(false);
}

void GlRenderer::Impl::Clear(Camera& camera, const Matrix4x4& viewProjection) {
  gl.DepthMask(GL_TRUE);
  Color background = camera.backgroundColor();
  gl.ClearColor(background.r, background.g, background.b, background.a);
  switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox: {
      auto* skybox = camera.gameObject().GetComponent<Skybox>();
      bool sky = skybox && skybox->enabled() && skybox->material;
      gl.Clear(GL_DEPTH_BUFFER_BIT | (sky ? 0 : GL_COLOR_BUFFER_BIT));
      if (sky) DrawSky(*skybox->material, viewProjection);
      break;
    }
    case CameraClearFlags::SolidColor:
      gl.Clear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      gl.Clear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
}

void GlRenderer::Impl::DrawSky(const Material& material, const Matrix4x4& viewProjection) {
  Color top = PropertyOr(material, "_SkyTint", material.color());
  Color bottom = PropertyOr(material, "_GroundColor", top);
  Color horizon = PropertyOr(material, "_HorizonColor", Color::Lerp(top, bottom, 0.5f));
  std::shared_ptr<Texture> texture = material.mainTexture();
  gl.UseProgram(sky.id);
  gl.UniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, viewProjection.Inverse().m);
  Vector3 rgb[] = {Rgb(top), Rgb(horizon), Rgb(bottom)};
  gl.Uniform3fv(sky.top, 1, &rgb[0].x);
  gl.Uniform3fv(sky.horizon, 1, &rgb[1].x);
  gl.Uniform3fv(sky.bottom, 1, &rgb[2].x);
  gl.Uniform1i(sky.texture, 0);
  gl.Uniform1i(sky.textured, texture ? 1 : 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, cache->Texture(texture ? texture : white));
  gl.Disable(GL_DEPTH_TEST);
  gl.DepthMask(GL_FALSE);
  gl.BindVertexArray(emptyVertexArray);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls;
  gl.DepthMask(GL_TRUE);
  gl.Enable(GL_DEPTH_TEST);
}

CameraLights GlRenderer::Impl::GatherLights(Drawables& drawables, Vector3 cameraPosition) {
  CameraLights lights;
  const Light* sun = nullptr;
  localLights.clear();
  for (const Light* light : drawables.lights().items()) {
    if (light->type == LightType::Directional) {
      if (!sun || light->intensity > sun->intensity) sun = light;
    } else if (light->range > 0.0f) {
      localLights.push_back(light);
    }
  }
  if (sun) {
    lights.sunDirection = sun->transform().forward();
    lights.sunColor = Rgb(sun->color, sun->intensity);
  }
  // The nearest lights matter most where the camera looks.
  auto distance = [&](const Light* light) {
    return (light->transform().position() - cameraPosition).SqrMagnitude();
  };
  auto keep = std::min<std::size_t>(localLights.size(), kMaxLocalLights);
  std::partial_sort(localLights.begin(), localLights.begin() + keep, localLights.end(),
                    [&](const Light* a, const Light* b) { return distance(a) < distance(b); });
  for (std::size_t i = 0; i < keep; ++i) {
    const Light& light = *localLights[i];
    int index = static_cast<int>(i);
    Store(lights.position, index, light.transform().position());
    Store(lights.direction, index, light.transform().forward());
    Store(lights.color, index, Rgb(light.color, light.intensity));
    Vector3 shape{light.range, -2.0f, -1.0f};  // a point light shines all round
    if (light.type == LightType::Spot) {
      float edge = std::cos(Mathf::kDeg2Rad * Mathf::Clamp(light.spotAngle, 0.0f, 179.0f) * 0.5f);
      shape = {light.range, edge, edge + (1.0f - edge) * 0.2f};
    }
    Store(lights.shape, index, shape);
  }
  lights.localCount = static_cast<int>(keep);
  return lights;
}

void GlRenderer::Impl::DrawMeshes(Drawables& drawables, const Camera& camera,
                                  const Matrix4x4& viewProjection, const RenderSettings& settings) {
  meshItems.clear();
  Frustum frustum = FrustumOf(viewProjection);
  for (const MeshRenderer* renderer : drawables.meshRenderers().items()) {
    if (!camera.DrawsLayer(renderer->gameObject().layer())) continue;
    auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || Outside(frustum, renderer->bounds())) continue;
    const Material* material = renderer->sharedMaterial().get();
    meshItems.push_back({renderer, &filter->sharedMesh, material ? material : &defaultMaterial});
  }
  if (meshItems.empty()) return;
  std::sort(meshItems.begin(), meshItems.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.material->renderQueue() != b.material->renderQueue()) {
      return a.material->renderQueue() < b.material->renderQueue();
    }
    return a.material < b.material;
  });
  Vector3 cameraPosition = camera.transform().position();
  SetMeshFrame(viewProjection, cameraPosition, GatherLights(drawables, cameraPosition), settings);
  for (const MeshItem& item : meshItems) {
    SetTransparent(item.material->renderQueue() >= kTransparentQueue);
    DrawMesh(item);
  }
  SetTransparent(false);
}

void GlRenderer::Impl::SetMeshFrame(const Matrix4x4& viewProjection, Vector3 cameraPosition,
                                    const CameraLights& lights, const RenderSettings& settings) {
  gl.UseProgram(mesh.id);
  gl.UniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, viewProjection.m);
  gl.Uniform1i(mesh.texture, 0);
  Vector3 ambient = Rgb(settings.ambientLight);
  gl.Uniform3fv(mesh.ambient, 1, &ambient.x);
  gl.Uniform3fv(mesh.sunDirection, 1, &lights.sunDirection.x);
  gl.Uniform3fv(mesh.sunColor, 1, &lights.sunColor.x);
  gl.Uniform1i(mesh.localCount, lights.localCount);
  gl.Uniform3fv(mesh.localPosition, kMaxLocalLights, lights.position.data());
  gl.Uniform3fv(mesh.localDirection, kMaxLocalLights, lights.direction.data());
  gl.Uniform3fv(mesh.localColor, kMaxLocalLights, lights.color.data());
  gl.Uniform3fv(mesh.localShape, kMaxLocalLights, lights.shape.data());
  int fogMode = settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0;
  gl.Uniform1i(mesh.fogMode, fogMode);
  Vector3 fogColor = Rgb(settings.fogColor);
  gl.Uniform3fv(mesh.fogColor, 1, &fogColor.x);
  Vector3 fog{settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance};
  gl.Uniform3fv(mesh.fogParams, 1, &fog.x);
  gl.Uniform3fv(mesh.cameraPosition, 1, &cameraPosition.x);
  gl.ActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Impl::DrawMesh(const MeshItem& item) {
  const GlResourceCache::GpuMesh& gpu = cache->Mesh(*item.mesh);
  if (gpu.indexCount == 0) return;
  std::shared_ptr<Texture> texture = item.material->mainTexture();
  gl.BindTexture(GL_TEXTURE_2D, cache->Texture(texture ? texture : white));
  Matrix4x4 model = item.renderer->transform().localToWorldMatrix();
  gl.UniformMatrix4fv(mesh.model, 1, GL_FALSE, model.m);
  gl.UniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, NormalMatrix(model).data());
  Color color = item.material->color();
  gl.Uniform4fv(mesh.color, 1, &color.r);
  gl.Uniform1i(mesh.lit, gpu.hasNormals && !Unlit(*item.material) ? 1 : 0);
  gl.BindVertexArray(gpu.vertexArray);
  gl.DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  ++drawCalls;
}

void GlRenderer::Impl::SetTransparent(bool transparent) {
  if (transparent) {
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    gl.Disable(GL_BLEND);
  }
  gl.DepthMask(transparent ? GL_FALSE : GL_TRUE);
}

void GlRenderer::Impl::DrawSprites(Drawables& drawables, const Camera& camera,
                                   const Matrix4x4& viewProjection) {
  for (const SpriteRenderer* renderer : drawables.spriteRenderers().items()) {
    const Sprite* sprite = renderer->sprite.get();
    if (!sprite || !camera.DrawsLayer(renderer->gameObject().layer())) continue;
    Rect rect = sprite->rect();
    const Texture& texture = *sprite->texture();
    float width = rect.width / sprite->pixelsPerUnit(),
          height = rect.height / sprite->pixelsPerUnit();
    float left = -sprite->pivot().x * width, bottom = -sprite->pivot().y * height;
    float flipX = renderer->flipX ? -1.0f : 1.0f, flipY = renderer->flipY ? -1.0f : 1.0f;
    const Transform& transform = renderer->transform();
    auto corner = [&](float x, float y) {
      return transform.TransformPoint({x * flipX, y * flipY, 0.0f});
    };
    float u0 = rect.x / texture.width(), u1 = rect.xMax() / texture.width();
    float v0 = rect.y / texture.height(), v1 = rect.yMax() / texture.height();
    Color color = renderer->color;
    AddQuad({corner(left, bottom), corner(left + width, bottom),
             corner(left + width, bottom + height), corner(left, bottom + height)},
            {Vector2{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, {color, color, color, color},
            cache->Texture(sprite->texture()));
  }
  Flush(viewProjection);
}

void GlRenderer::Impl::DrawLines(Drawables& drawables, const Camera& camera,
                                 const Matrix4x4& viewProjection) {
  Vector3 eye = camera.transform().position();
  for (const LineRenderer* line : drawables.lineRenderers().items()) {
    int count = line->positionCount();
    if (count < 2 || !camera.DrawsLayer(line->gameObject().layer())) continue;
    const Material* material = line->sharedMaterial().get();
    Color tint = material ? material->color() : Color::White();
    std::shared_ptr<Texture> texture = material ? material->mainTexture() : nullptr;
    GLuint textureId = cache->Texture(texture ? texture : white);
    auto point = [&](int index) {
      Vector3 position = line->positions()[index];
      return line->useWorldSpace ? position : line->transform().TransformPoint(position);
    };
    auto tinted = [&](float t) {
      Color color = Color::Lerp(line->startColor, line->endColor, t);
      return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    };
    for (int i = 0; i + 1 < count; ++i) {
      Vector3 from = point(i), to = point(i + 1);
      float t0 = static_cast<float>(i) / (count - 1), t1 = static_cast<float>(i + 1) / (count - 1);
      // Widen across the line, square to the view, so it faces the camera.
      Vector3 side = Vector3::Cross(to - from, eye - from).Normalized();
      Vector3 half0 = side * (Mathf::Lerp(line->startWidth, line->endWidth, t0) * 0.5f);
      Vector3 half1 = side * (Mathf::Lerp(line->startWidth, line->endWidth, t1) * 0.5f);
      Color c0 = tinted(t0), c1 = tinted(t1);
      AddQuad({from - half0, to - half1, to + half1, from + half0},
              {Vector2{t0, 0.0f}, {t1, 0.0f}, {t1, 1.0f}, {t0, 1.0f}}, {c0, c1, c1, c0}, textureId);
    }
  }
  Flush(viewProjection);
}

void GlRenderer::Impl::DrawParticles(Drawables& drawables, const Camera& camera,
                                     const Matrix4x4& viewProjection) {
  Vector3 right = camera.transform().right(), up = camera.transform().up();
  GLuint textureId = cache->Texture(particle);
  for (const ParticleSystem* system : drawables.particleSystems().items()) {
    if (!camera.DrawsLayer(system->gameObject().layer())) continue;
    const Transform& transform = system->transform();
    bool local = system->simulationSpace == ParticleSimulationSpace::Local;
    Vector3 origin = transform.position();
    Quaternion rotation = transform.rotation();
    for (const Particle& p : system->particles()) {
      Vector3 center = local ? origin + rotation * p.position : p.position;
      Vector3 x = right * (p.size * 0.5f), y = up * (p.size * 0.5f);
      Color color = p.color;
      // Fades out with age.
      if (p.startLifetime > 0.0f) color.a *= Mathf::Clamp01(p.remainingLifetime / p.startLifetime);
      AddQuad({center - x - y, center + x - y, center + x + y, center - x + y},
              {Vector2{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}},
              {color, color, color, color}, textureId);
    }
  }
  Flush(viewProjection);
}

void GlRenderer::Impl::ClearScreen(const Screen& screen) {
  gl.Viewport(0, 0, screen.width(), screen.height());
  gl.ClearColor(0, 0, 0, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Impl::DrawUi(const UiDrawList& list, const Screen& screen) {
  gl.Viewport(0, 0, screen.width(), screen.height());
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  SetTransparent(true);
  for (const UiQuad& quad : list.quads) {
    const Rect& r = quad.rect;
    const Rect& uv = quad.uv;
    GLuint texture = quad.texture ? cache->Texture(*quad.texture) : cache->Texture(white);
    AddQuad({Vector3{r.x, r.y, 0.0f},
             {r.xMax(), r.y, 0.0f},
             {r.xMax(), r.yMax(), 0.0f},
             {r.x, r.yMax(), 0.0f}},
            {Vector2{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}},
            {quad.color, quad.color, quad.color, quad.color}, texture);
  }
  Flush(PixelMatrix(static_cast<float>(screen.width()), static_cast<float>(screen.height())));
  SetTransparent(false);
  gl.Enable(GL_CULL_FACE);
  gl.Enable(GL_DEPTH_TEST);
}

// The stream of vertex-coloured triangles

void GlRenderer::Impl::AddQuad(const std::array<Vector3, 4>& corners,
                               const std::array<Vector2, 4>& uv, const std::array<Color, 4>& colors,
                               GLuint texture) {
  if (batches.empty() || batches.back().texture != texture) {
    batches.push_back({texture, static_cast<GLint>(vertices.size()), 0});
  }
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    const Vector3& p = corners[corner];
    const Color& c = colors[corner];
    vertices.push_back({p.x, p.y, p.z, uv[corner].x, uv[corner].y, c.r, c.g, c.b, c.a});
  }
  batches.back().count += 6;
}

void GlRenderer::Impl::Flush(const Matrix4x4& matrix) {
  if (vertices.empty()) return;
  gl.UseProgram(colored.id);
  gl.UniformMatrix4fv(colored.matrix, 1, GL_FALSE, matrix.m);
  gl.Uniform1i(colored.texture, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(streamVertexArray);
  gl.BindBuffer(GL_ARRAY_BUFFER, streamBuffer);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColoredVertex)),
                vertices.data(), GL_STREAM_DRAW);
  for (const Batch& batch : batches) {
    gl.BindTexture(GL_TEXTURE_2D, batch.texture);
    gl.DrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++drawCalls;
  }
  vertices.clear();
  batches.clear();
}

// GlRenderer

std::unique_ptr<GlRenderer> GlRenderer::Create(void* (*loader)(const char*), bool gles,
                                               std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->gles = gles;
  if (!impl->gl.Load(loader, error) || !impl->Init(error)) return nullptr;
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Present(const PresentFrame& frame) {
  const GlFunctions& gl = impl_->gl;
  impl_->drawCalls = 0;
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CW);
  const std::vector<Camera*> cameras = Camera::AllCameras(frame.drawables);
  for (Camera* camera : cameras) impl_->DrawCamera(frame.drawables, *camera, renderSettings_);
  gl.Disable(GL_SCISSOR_TEST);
  // With no camera nothing else clears: a menu over translucent panels would show the
  // frames of an earlier scene through them.
  if (cameras.empty()) impl_->ClearScreen(frame.screen);
  if (uiDrawList_) impl_->DrawUi(*uiDrawList_, frame.screen);
  impl_->cache->EndFrame();
}

std::vector<Color32> GlRenderer::ReadPixels(int x, int y, int width, int height) const {
  if (width <= 0 || height <= 0) return {};
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  impl_->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  impl_->gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::optional<Bitmap> GlRenderer::Capture(int width, int height) const {
  const std::vector<Color32> pixels = ReadPixels(0, 0, width, height);
  if (pixels.empty()) return std::nullopt;
  Bitmap bitmap{width, height, std::vector<std::uint8_t>(pixels.size() * 4)};
  for (int y = 0; y < height; ++y) {
    const Color32* row =
        &pixels[static_cast<std::size_t>(height - 1 - y) * width];  // GL: bottom up
    for (int x = 0; x < width; ++x) {
      std::uint8_t* out = &bitmap.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      out[0] = row[x].r;
      out[1] = row[x].g;
      out[2] = row[x].b;
      out[3] = 255;
    }
  }
  return bitmap;
}

GlRendererStats GlRenderer::stats() const {
  return {impl_->ownObjects + impl_->cache->objectsCreated(), impl_->cache->meshCount(),
          impl_->cache->textureCount(), impl_->drawCalls};
}

}  // namespace platform

#include "scenes/EnvironmentPart.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color32.h"
#include "platform/render/Texture.h"
#include "scenes/ProceduralTextures.h"

namespace scenes {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Texture;

constexpr int kTextureSize = 64;

/// How a look colours its surfaces and its sky.
struct Palette {
  Color ground;
  Color rock;
  Color water;
  Color skyTint;
  Color horizon;
};

// Rain, snow, dry autumn, overcast.
constexpr std::array<Palette, levels::ChangeEnviroment::kLastVariant + 1> kPalettes{{
    {{0.75f, 0.85f, 0.75f}, {0.7f, 0.7f, 0.75f}, {0.45f, 0.55f, 0.65f}, {0.35f, 0.4f, 0.48f},
     {0.6f, 0.63f, 0.68f}},
    {{1.0f, 1.0f, 1.0f}, {0.9f, 0.92f, 0.95f}, {0.75f, 0.85f, 0.95f}, {0.7f, 0.75f, 0.82f},
     {0.92f, 0.93f, 0.95f}},
    {{1.0f, 0.8f, 0.5f}, {0.9f, 0.8f, 0.65f}, {0.4f, 0.55f, 0.6f}, {0.35f, 0.55f, 0.85f},
     {0.9f, 0.8f, 0.65f}},
    {{0.7f, 0.75f, 0.7f}, {0.65f, 0.65f, 0.65f}, {0.4f, 0.45f, 0.5f}, {0.5f, 0.52f, 0.55f},
     {0.7f, 0.7f, 0.72f}},
}};

/// The texture's pixels multiplied by the colour, in place.
std::shared_ptr<Texture> Tinted(std::shared_ptr<Texture> texture, Color tint) {
  if (!texture) return texture;
  std::vector<platform::Color32> pixels(texture->pixels().begin(), texture->pixels().end());
  for (platform::Color32& pixel : pixels) {
    const Color c = pixel.ToColor();
    pixel = platform::Color32::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a});
  }
  texture->SetPixels(pixels);
  return texture;
}

std::shared_ptr<Texture> FlatNormalMap() {
  auto normal = Texture::Create("FlatNormal", 4, 4);
  normal->Fill({128, 128, 255, 255});
  return normal;
}

levels::Enviroments Look(int variant, const std::shared_ptr<Texture>& normal) {
  const Palette& palette = kPalettes[static_cast<std::size_t>(variant)];
  const auto seed = static_cast<std::uint32_t>(100 * (variant + 1));
  levels::Enviroments look;
  look.water = Tinted(ProceduralTextures::Concrete(seed + 1, kTextureSize, kTextureSize), palette.water);
  look.stone = Tinted(ProceduralTextures::Concrete(seed + 2, kTextureSize, kTextureSize), palette.rock);
  look.enviroment = Tinted(ProceduralTextures::Grass(seed + 3, kTextureSize, kTextureSize), palette.ground);
  look.mountine = Tinted(ProceduralTextures::Asphalt(seed + 4, kTextureSize, kTextureSize), palette.rock);
  look.tree = Tinted(ProceduralTextures::Grass(seed + 5, kTextureSize, kTextureSize), palette.ground);
  look.mainnormal = normal;
  look.SkyBox = std::make_shared<Material>("Skybox");
  look.SkyBox->SetName("Sky" + std::to_string(variant));
  look.SkyBox->SetColor("_SkyTint", palette.skyTint);
  look.SkyBox->SetColor("_HorizonColor", palette.horizon);
  look.SkyBox->SetColor("_GroundColor", palette.rock);
  return look;
}

std::shared_ptr<Material> SharedMaterial(const char* name) {
  auto material = std::make_shared<Material>();
  material->SetName(name);
  return material;
}

/// Falling particles over a wide area around the weather object.
GameObject& Weather(platform::Scene& scene, const char* name, platform::Vector3 centre,
                    platform::ParticleRange speed, platform::ParticleRange size, Color color,
                    float rate) {
  GameObject& weather = scene.CreateObject(name);
  weather.transform().SetPosition(centre);
  weather.transform().SetEulerAngles({90, 0, 0});  // the cone's +Z pointing down
  auto& particles = weather.AddComponent<platform::ParticleSystem>();
  particles.shape.angle = 2;
  particles.shape.radius = 60;
  particles.startSpeed = speed;
  particles.startSize = size;
  particles.startColor = color;
  particles.startLifetime = 40.0f / speed.min;
  particles.emissionRate = rate;
  particles.maxParticles = 4000;
  particles.simulationSpace = platform::ParticleSimulationSpace::World;
  weather.SetActive(false);
  return weather;
}

}  // namespace

EnvironmentPart BuildEnvironmentPart(platform::Scene& scene, GameObject& cameraMain,
                                     platform::Vector3 weatherCentre) {
  EnvironmentPart part;
  GameObject& holder = scene.CreateObject("Enviroment");
  auto& change = holder.AddComponent<levels::ChangeEnviroment>();
  const auto normal = FlatNormalMap();
  for (int variant = 0; variant <= levels::ChangeEnviroment::kLastVariant; ++variant) {
    change.AllEnviroment.push_back(Look(variant, normal));
  }
  part.materials = {SharedMaterial("Water"), SharedMaterial("Stone"), SharedMaterial("Ground"),
                    SharedMaterial("Mountain"), SharedMaterial("Tree")};
  change.water = part.materials[0];
  change.stone = part.materials[1];
  change.enviroment = part.materials[2];
  change.mountain = part.materials[3];
  change.tree = part.materials[4];
  part.rain = &Weather(scene, "Rain", weatherCentre, {25, 30}, {0.02f, 0.04f},
                       {0.7f, 0.75f, 0.85f, 0.5f}, 800);
  part.snow = &Weather(scene, "Snow", weatherCentre, {1.5f, 2.5f}, {0.05f, 0.12f},
                       Color::White(), 300);
  change.rain = part.rain;
  change.snow = part.snow;
  change.cameraMain = cameraMain;
  part.sky = cameraMain.GetComponent<platform::Skybox>();
  if (!part.sky) part.sky = &cameraMain.AddComponent<platform::Skybox>();
  part.change = &change;
  return part;
}

}  // namespace scenes

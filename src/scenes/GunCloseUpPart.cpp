#include "scenes/GunCloseUpPart.h"

#include <array>
#include <string>

#include "platform/render/Camera.h"
#include "scenes/UiWidgets.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Scene;
using platform::Vector3;

struct GunPart {
  const char* name;
  Vector3 place;  // on the stand, where the camera goes
  Vector3 look;   // on the stand, what it looks at
};

// The gun lies along the stand's x axis, its muzzle towards +x.
constexpr std::array<GunPart, 5> kParts{{
    {"Butt", {-0.7f, 0.1f, -0.5f}, {-0.4f, 0.0f, 0.0f}},
    {"Body", {0.0f, 0.15f, -0.6f}, {0.0f, 0.0f, 0.0f}},
    {"Mag", {0.05f, -0.25f, -0.5f}, {0.05f, -0.08f, 0.0f}},
    {"Scope", {0.0f, 0.35f, -0.4f}, {0.0f, 0.12f, 0.0f}},
    {"Muzzle", {0.8f, 0.1f, -0.5f}, {0.45f, 0.0f, 0.0f}},
}};

platform::Transform& Point(Scene& scene, std::string name, GameObject& stand, Vector3 at) {
  GameObject& point = scene.CreateObject(std::move(name), &stand.transform());
  point.transform().SetLocalPosition(at);
  return point.transform();
}

platform::Button& PartButton(Scene& scene, int row, const char* name, GameObject& canvas) {
  const float y = 20.0f + 60.0f * static_cast<float>(row);
  return LabelledButton(scene, std::string(name) + "Btn", name, canvas,
                        {{1, 0}, {140, 50}, {-20, y}});
}

}  // namespace

GunCloseUpPart BuildGunCloseUpPart(Scene& scene, GameObject& stand, GameObject& canvas) {
  GunCloseUpPart part;
  GameObject& camera = scene.CreateObject("ArmouryCamera");
  camera.AddComponent<platform::Camera>();
  camera.transform().SetPosition(armoury::CameraLookSc::kOverviewPoint);
  auto* look = &camera.AddComponent<armoury::CameraLookSc>();
  part.look = look;
  look->gun = stand;
  look->targetPos = scene.CreateObject("TargetPos").transform();
  look->targetLook = scene.CreateObject("TargetLook").transform();

  std::array<platform::Transform*, kParts.size()> places{};
  std::array<platform::Transform*, kParts.size()> looks{};
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    places[i] = &Point(scene, std::string(kParts[i].name) + "Place", stand, kParts[i].place);
    looks[i] = &Point(scene, std::string(kParts[i].name) + "Look", stand, kParts[i].look);
  }
  look->backBut = *places[0];
  look->backbuLook = *looks[0];
  look->body = *places[1];
  look->bodyLook = *looks[1];
  look->mag = *places[2];
  look->magLook = *looks[2];
  look->scope = *places[3];
  look->scopeLook = *looks[3];
  look->muzzle = *places[4];
  look->muzzleLook = *looks[4];

  part.butt = &PartButton(scene, 0, "Butt", canvas);
  part.butt->onClick.AddListener([look] { look->ButtFun(); });
  part.body = &PartButton(scene, 1, "Body", canvas);
  part.body->onClick.AddListener([look] { look->bodyFun(); });
  part.mag = &PartButton(scene, 2, "Mag", canvas);
  part.mag->onClick.AddListener([look] { look->MagFun(); });
  part.scope = &PartButton(scene, 3, "Scope", canvas);
  part.scope->onClick.AddListener([look] { look->scopeFun(); });
  part.muzzle = &PartButton(scene, 4, "Muzzle", canvas);
  part.muzzle->onClick.AddListener([look] { look->MuzzleFun(); });
  part.back = &PartButton(scene, 5, "Back", canvas);
  part.back->onClick.AddListener([look] { look->Back(); });
  return part;
}

}  // namespace scenes

#include "scenes/GunModels.h"

#include <memory>

#include "platform/base/Log.h"
#include "platform/base/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "scenes/Shapes.h"

namespace scenes {

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Scene;
using platform::Vector3;

constexpr Color kBlued{0.09f, 0.1f, 0.11f};
constexpr Color kGunmetal{0.22f, 0.23f, 0.25f};
constexpr Color kWalnut{0.36f, 0.2f, 0.1f};
constexpr Color kBeech{0.55f, 0.36f, 0.19f};
constexpr Color kOlive{0.24f, 0.27f, 0.18f};
constexpr Color kTan{0.52f, 0.45f, 0.32f};
constexpr Color kLens{0.12f, 0.22f, 0.38f};

const std::array<GunFacts, GunModels::kCount> kFacts{{
    {"Ranger 700", ".308 Winchester", "4x to 8x", "5 rounds", "Yours from the start"},
    {"Viper BP-12", "7.62 x 51 mm", "6x", "10 rounds", "$15,000"},
    {"Bulwark 50", ".50 BMG", "10x", "5 rounds", "$20,000"},
    {"Scout C4", "5.56 x 45 mm", "3x to 6x", "20 rounds", "$25,000"},
    {"Whisper SD", ".300 Blackout, suppressed", "8x", "10 rounds", "$30,000"},
    {"Eagle LR", ".338 Lapua Magnum", "12x to 25x", "5 rounds", "$50,000"},
}};

class Builder {
 public:
  Builder(Scene& scene, GameObject& model) : scene_(scene), model_(model) {}

  void Block(const char* name, Color color, Vector3 size, Vector3 at, Vector3 euler = {}) {
    Piece(name, MeshFactory::Box(size), color, at, euler);
  }
  // A tube along x.
  void Tube(const char* name, Color color, float radius, float length, Vector3 at) {
    Piece(name, MeshFactory::Cylinder(radius, length), color, at, {0, 0, 90});
  }
  // A leg hanging down from `at`, splayed by `splay` degrees about x.
  void Leg(const char* name, Color color, float length, Vector3 at, float splay) {
    Piece(name, MeshFactory::Cylinder(0.006f, length), color,
          {at.x, at.y - 0.5f * length, at.z + (splay > 0 ? 1.0f : -1.0f) * 0.15f * length},
          {splay, 0, 0});
  }

 private:
  void Piece(const char* name, std::shared_ptr<platform::Mesh> mesh, Color color, Vector3 at,
             Vector3 euler) {
    GameObject& piece = scene_.CreateObject(name, &model_.transform());
    piece.transform().SetLocalPosition(at);
    piece.transform().SetLocalRotation(platform::Quaternion::Euler(euler));
    Shapes::Draw(piece, std::move(mesh), Shapes::Plain(color));
  }

  Scene& scene_;
  GameObject& model_;
};

// A scope: tube, two bells and the turret.
void Scope(Builder& b, float length, float radius, Vector3 at) {
  b.Tube("ScopeTube", kBlued, radius * 0.7f, length, at);
  b.Tube("ScopeObjective", kBlued, radius * 1.25f, length * 0.22f,
         {at.x + length * 0.42f, at.y, at.z});
  b.Tube("ScopeEyepiece", kBlued, radius, length * 0.16f, {at.x - length * 0.44f, at.y, at.z});
  b.Tube("ScopeLens", kLens, radius * 1.1f, 0.004f, {at.x + length * 0.53f, at.y, at.z});
  b.Block("ScopeTurret", kGunmetal, {0.03f, 0.03f, 0.03f}, {at.x, at.y + radius, at.z});
  b.Block("ScopeMount", kGunmetal, {length * 0.4f, 0.02f, 0.02f},
          {at.x, at.y - radius * 0.9f, at.z});
}

void LongBarrel(Builder& b) {
  b.Block("Stock", kWalnut, {0.36f, 0.09f, 0.045f}, {-0.33f, -0.035f, 0}, {0, 0, 4});
  b.Block("Grip", kWalnut, {0.07f, 0.1f, 0.04f}, {-0.1f, -0.07f, 0}, {0, 0, -15});
  b.Block("Fore-end", kWalnut, {0.3f, 0.05f, 0.045f}, {0.2f, -0.02f, 0});
  b.Block("Receiver", kBlued, {0.26f, 0.06f, 0.05f}, {0.0f, 0.005f, 0});
  b.Block("Bolt", kGunmetal, {0.02f, 0.02f, 0.07f}, {-0.05f, 0.02f, -0.04f});
  b.Tube("Barrel", kBlued, 0.011f, 0.62f, {0.44f, 0.015f, 0});
  b.Block("Magazine", kBlued, {0.06f, 0.05f, 0.035f}, {0.04f, -0.045f, 0});
  Scope(b, 0.32f, 0.022f, {0.0f, 0.075f, 0});
}

void BullPup(Builder& b) {
  b.Block("Body", kOlive, {0.56f, 0.12f, 0.06f}, {-0.08f, -0.01f, 0});
  b.Block("ButtPad", kBlued, {0.03f, 0.13f, 0.062f}, {-0.37f, -0.01f, 0});
  b.Block("Grip", kOlive, {0.06f, 0.11f, 0.045f}, {0.1f, -0.11f, 0}, {0, 0, -12});
  b.Block("Magazine", kBlued, {0.07f, 0.13f, 0.035f}, {-0.2f, -0.12f, 0}, {0, 0, -8});
  b.Block("TriggerGuard", kBlued, {0.08f, 0.01f, 0.02f}, {0.12f, -0.075f, 0});
  b.Tube("Barrel", kBlued, 0.013f, 0.32f, {0.35f, 0.02f, 0});
  b.Block("Rail", kGunmetal, {0.3f, 0.015f, 0.03f}, {0.0f, 0.057f, 0});
  Scope(b, 0.22f, 0.02f, {0.0f, 0.095f, 0});
}

void HeavyBipod(Builder& b) {
  b.Block("Stock", kGunmetal, {0.3f, 0.1f, 0.05f}, {-0.38f, -0.03f, 0});
  b.Block("Monopod", kBlued, {0.02f, 0.08f, 0.02f}, {-0.45f, -0.11f, 0});
  b.Block("Receiver", kBlued, {0.34f, 0.09f, 0.07f}, {-0.05f, 0.0f, 0});
  b.Block("Grip", kBlued, {0.06f, 0.11f, 0.045f}, {-0.14f, -0.09f, 0}, {0, 0, -15});
  b.Block("Magazine", kBlued, {0.09f, 0.09f, 0.05f}, {0.05f, -0.08f, 0});
  b.Tube("Barrel", kBlued, 0.02f, 0.56f, {0.4f, 0.015f, 0});
  b.Block("MuzzleBrake", kGunmetal, {0.07f, 0.05f, 0.05f}, {0.71f, 0.015f, 0});
  b.Block("BipodHinge", kGunmetal, {0.03f, 0.02f, 0.04f}, {0.3f, -0.015f, 0});
  b.Leg("BipodLeftLeg", kBlued, 0.2f, {0.3f, -0.02f, 0.01f}, 18);
  b.Leg("BipodRightLeg", kBlued, 0.2f, {0.3f, -0.02f, -0.01f}, -18);
  Scope(b, 0.34f, 0.026f, {-0.05f, 0.085f, 0});
}

void Compact(Builder& b) {
  b.Block("StockStrut", kBlued, {0.2f, 0.015f, 0.02f}, {-0.28f, 0.0f, 0});
  b.Block("ButtPlate", kBlued, {0.02f, 0.11f, 0.035f}, {-0.38f, -0.03f, 0});
  b.Block("Receiver", kGunmetal, {0.28f, 0.075f, 0.05f}, {-0.05f, 0.0f, 0});
  b.Block("Grip", kBlued, {0.05f, 0.1f, 0.04f}, {-0.1f, -0.08f, 0}, {0, 0, -18});
  b.Block("Magazine", kBlued, {0.055f, 0.15f, 0.03f}, {0.02f, -0.1f, 0}, {0, 0, 10});
  b.Block("Handguard", kBlued, {0.2f, 0.055f, 0.05f}, {0.19f, 0.0f, 0});
  b.Tube("Barrel", kBlued, 0.01f, 0.16f, {0.36f, 0.0f, 0});
  Scope(b, 0.16f, 0.018f, {-0.03f, 0.07f, 0});
}

void Suppressed(Builder& b) {
  b.Block("Stock", kTan, {0.33f, 0.09f, 0.045f}, {-0.36f, -0.03f, 0}, {0, 0, 3});
  b.Block("Cheekpiece", kTan, {0.15f, 0.03f, 0.04f}, {-0.34f, 0.03f, 0});
  b.Block("Grip", kTan, {0.06f, 0.1f, 0.04f}, {-0.13f, -0.075f, 0}, {0, 0, -15});
  b.Block("Receiver", kBlued, {0.26f, 0.065f, 0.05f}, {-0.02f, 0.0f, 0});
  b.Block("Handguard", kTan, {0.24f, 0.055f, 0.05f}, {0.22f, -0.005f, 0});
  b.Block("Magazine", kBlued, {0.06f, 0.09f, 0.035f}, {0.02f, -0.07f, 0});
  b.Tube("Barrel", kBlued, 0.011f, 0.2f, {0.42f, 0.01f, 0});
  b.Tube("Suppressor", kBlued, 0.024f, 0.24f, {0.62f, 0.01f, 0});
  Scope(b, 0.28f, 0.022f, {-0.02f, 0.075f, 0});
}

void BigScope(Builder& b) {
  b.Block("Stock", kBeech, {0.36f, 0.1f, 0.05f}, {-0.34f, -0.04f, 0}, {0, 0, 3});
  b.Block("Thumbhole", kBlued, {0.06f, 0.04f, 0.052f}, {-0.2f, -0.02f, 0});
  b.Block("Grip", kBeech, {0.06f, 0.1f, 0.045f}, {-0.12f, -0.08f, 0}, {0, 0, -15});
  b.Block("Fore-end", kBeech, {0.3f, 0.055f, 0.05f}, {0.2f, -0.025f, 0});
  b.Block("Receiver", kBlued, {0.26f, 0.06f, 0.05f}, {0.0f, 0.0f, 0});
  b.Block("Magazine", kBlued, {0.06f, 0.05f, 0.035f}, {0.03f, -0.05f, 0});
  b.Tube("Barrel", kBlued, 0.013f, 0.6f, {0.45f, 0.01f, 0});
  Scope(b, 0.46f, 0.034f, {0.02f, 0.1f, 0});
}

}  // namespace

const std::array<GunFacts, GunModels::kCount>& GunModels::Facts() { return kFacts; }

void GunModels::Build(Scene& scene, int gun, GameObject& model) {
  Builder b(scene, model);
  switch (gun) {
    case 0: return LongBarrel(b);
    case 1: return BullPup(b);
    case 2: return HeavyBipod(b);
    case 3: return Compact(b);
    case 4: return Suppressed(b);
    case 5: return BigScope(b);
    default: platform::Log::Write("GunModels: no gun " + std::to_string(gun));
  }
}

std::string GunModels::Details(int gun) {
  if (gun < 0 || gun >= kCount) return "";
  const GunFacts& f = kFacts[static_cast<std::size_t>(gun)];
  return std::string(f.name) + "\nCalibre: " + f.calibre + "\nZoom: " + f.zoom +
         "\nMagazine: " + f.magazine + "\nPrice: " + f.price;
}

}  // namespace scenes

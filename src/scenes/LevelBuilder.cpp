#include "scenes/LevelBuilder.h"

#include <memory>
#include <vector>

#include "levels/Game_OBjectives_Handler.h"
#include "platform/base/LayerMask.h"
#include "platform/base/Log.h"
#include "platform/base/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "play/LevelTimer.h"
#include "play/Ui_Dialogs.h"
#include "scenes/CarPart.h"
#include "scenes/DogPart.h"
#include "scenes/EscapeZone.h"
#include "scenes/FigureLook.h"
#include "scenes/LevelIntroPart.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PlayerRigPart.h"
#include "targets/Charactor_Run_AI.h"
#include "targets/Enemy.h"
#include "targets/Hit_Body.h"
#include "targets/Hit_Head.h"
#include "targets/Hit_Normal.h"
#include "targets/MoveTo.h"
#include "targets/Nav_Move.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr Vector3 kBeaconSize{0.6f, 2.4f, 0.6f};
constexpr Vector3 kDeerSize{0.5f, 1.1f, 1.5f};

void Draw(GameObject& object, Vector3 size, platform::Color color) {
  auto material = std::make_shared<platform::Material>();
  material->SetColor(color);
  object.AddComponent<platform::MeshFilter>().sharedMesh = platform::MeshFactory::Box(size);
  object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// A figure built facing -z turned so that it faces `towards`.
platform::Quaternion Facing(Vector3 from, Vector3 towards) {
  Vector3 away = from - towards;
  away.y = 0;
  if (away.SqrMagnitude() == 0.0f) return platform::Quaternion::Identity();
  return platform::Quaternion::LookRotation(away);
}

// A figure that walks: its controller's capsule, wider than the body and over the head,
// would stop every bullet before the parts that take them. Rays pass it by.
void AddLegs(GameObject& root) {
  if (!root.GetComponent<platform::CharacterController>()) {
    auto& controller = root.AddComponent<platform::CharacterController>();
    controller.SetHeight(TargetFigurePart::kControllerHeight);
    controller.SetRadius(TargetFigurePart::kControllerRadius);
    controller.SetCenter({0, TargetFigurePart::kControllerHeight / 2, 0});
  }
  root.SetLayer(platform::LayerMask::kIgnoreRaycastLayer);
}

// The money of a shot, from the dialogs live when it lands.
void PayOnHit(bulletcam::AS_BulletHiter* receiver, void (play::Ui_Dialogs::*pay)()) {
  auto* hit = dynamic_cast<targets::DamageHit<targets::DamageManager>*>(receiver);
  if (!hit) return;
  hit->onHit.AddListener([pay] {
    if (play::Ui_Dialogs* dialogs = play::Ui_Dialogs::instance.Get()) (dialogs->*pay)();
  });
}

}  // namespace

/// What one record's parts share while it is built.
struct LevelBuilder::Level {
  const LevelRecord& record;
  int index = 0;
  GameObject& group;
  GameObject& intro;
  Vector3 nest;
  /// Kill targets by content id.
  std::unordered_map<std::string, GameObject*> targets;

  std::string Name(std::string_view id) const {
    return std::string(id) + "." + std::to_string(index);
  }
  void Missing(std::string_view what, std::string_view name) const {
    platform::Log::Write("level " + std::to_string(index) + ": " + std::string(what) + " \"" +
                         std::string(name) + "\" is not in the city; left out");
  }
};

LevelPlace LevelBuilder::PlaceOf(const LevelRecord& record, const Layout& layout) {
  LevelPlace place;
  const std::optional<CityPlace> nest = layout.place ? layout.place(record.spawn) : std::nullopt;
  if (!nest) {
    platform::Log::Write("level " + std::to_string(record.index) + ": spawn \"" + record.spawn +
                         "\" is not in the city; the player stands at the origin");
    place.spawnPosition = {0, PlayerRigPart::kEyeHeight, 0};
    return place;
  }
  place.spawnPosition = nest->position + Vector3{0, PlayerRigPart::kEyeHeight, 0};
  place.spawnEulerAngles = {0, nest->yaw, 0};
  return place;
}

LevelBuilder::LevelBuilder(platform::Scene& scene, const LevelLoopPart& loop, Layout layout,
                           platform::Text* timeLabel, platform::Camera* introView)
    : scene_(scene),
      loop_(loop),
      layout_(std::move(layout)),
      timeLabel_(timeLabel),
      introView_(introView) {
}

levels::Level LevelBuilder::Build(const LevelRecord& record, int i) {
  const auto at = static_cast<std::size_t>(i);
  levels::Levels_Controller& setup = *loop_.setup;
  GameObject* group = at < setup.EnemyinLevels.size() ? setup.EnemyinLevels[at].Get() : nullptr;
  GameObject* intro = at < setup.IntroLevels.size() ? setup.IntroLevels[at].Get() : nullptr;
  platform::Transform* spawn =
      at < setup.playerposition.size() ? setup.playerposition[at].Get() : nullptr;
  if (!group || !intro || !spawn) {
    platform::Log::Write("level " + std::to_string(i) + ": the level loop has no slot for it");
    return {"Level " + std::to_string(i), {}};
  }
  Level level{record, i, *group, *intro, spawn->position(), {}};
  AddEnemies(level);
  AddCivilians(level);
  AddRunners(level);
  AddVehicles(level);
  AddAnimals(level);
  AddIntro(level);
  AddTimeLimit(level);
  return Objectives(level);
}

std::optional<CityPlace> LevelBuilder::PlaceNamed(const Level& level, std::string_view name) const {
  std::optional<CityPlace> place = layout_.place ? layout_.place(name) : std::nullopt;
  if (!place) level.Missing("place", name);
  return place;
}

std::vector<Vector3> LevelBuilder::Spots(const Level& level,
                                         const std::vector<std::string>& names) {
  std::vector<Vector3> spots;
  for (const std::string& name : names) {
    if (std::optional<CityPlace> spot = PlaceNamed(level, name)) spots.push_back(spot->position);
  }
  return spots;
}

TargetFigurePart LevelBuilder::Figure(Level& level, FigureKind kind, const std::string& id,
                                      const std::string& placeName, int variant) {
  const std::optional<CityPlace> place = PlaceNamed(level, placeName);
  if (!place) return {};
  TargetFigurePart part = BuildTargetFigurePart(scene_, kind, level.Name(id), place->position);
  FigureLook::Of(kind, variant).Dress(part);
  platform::Transform& root = part.figure.root->transform();
  root.SetRotation(Facing(place->position, level.nest));
  // Under the group the scene's root is no longer the figure: the receivers are told.
  for (bulletcam::AS_BulletHiter* receiver : {part.figure.headReceiver, part.figure.bodyReceiver}) {
    if (receiver) receiver->RootObject = *part.figure.root;
  }
  root.SetParent(&level.group.transform(), true);
  if (kind != FigureKind::Civilian) {
    PayOnHit(part.figure.headReceiver, &play::Ui_Dialogs::HeadShotScore);
    PayOnHit(part.figure.bodyReceiver, &play::Ui_Dialogs::BodyShotScore);
    if (!id.empty()) level.targets[id] = part.figure.root;
  }
  return part;
}

void LevelBuilder::AddEnemies(Level& level) {
  for (const LevelEnemy& enemy : level.record.enemies) {
    const bool wanders = enemy.kind == LevelEnemyKind::Wanderer;
    const TargetFigurePart part =
        Figure(level, wanders ? FigureKind::Wanderer : FigureKind::Enemy, enemy.id, enemy.place, 0);
    if (!part.figure.root || !wanders) continue;
    AddLegs(*part.figure.root);
    if (auto* walker = part.figure.root->GetComponent<targets::Enemy>()) {
      walker->spots = Spots(level, enemy.spots);
    }
  }
}

void LevelBuilder::AddCivilians(Level& level) {
  int variant = 0;
  for (const LevelCivilian& civilian : level.record.civilians) {
    const std::string id = civilian.id.empty() ? "civilian" + std::to_string(variant) : civilian.id;
    const TargetFigurePart part =
        Figure(level, FigureKind::Civilian, id, civilian.place, variant++);
    if (!part.figure.root || civilian.spots.empty()) continue;
    // A walking civilian: the wanderer's legs without its tag or its clips.
    GameObject& root = *part.figure.root;
    AddLegs(root);
    auto& walker = root.AddComponent<targets::Enemy>();
    walker.Speed = 1.4f;
    walker.spots = Spots(level, civilian.spots);
  }
}

void LevelBuilder::AddRunners(Level& level) {
  for (const LevelRunner& runner : level.record.runners) {
    const std::optional<CityRoute> route =
        layout_.route ? layout_.route(runner.route) : std::nullopt;
    if (!route || route->points.empty()) {
      level.Missing("route", runner.route);
      continue;
    }
    const TargetFigurePart part = Figure(level, FigureKind::Runner, runner.id, runner.place, 0);
    if (!part.figure.root) continue;
    GameObject& root = *part.figure.root;
    // The collider the fail zone's entry is reported to.
    AddLegs(root);
    root.AddComponent<targets::Charactor_Run_AI>();

    GameObject& zone =
        scene_.CreateObject("Fail." + level.Name(runner.id), &level.group.transform());
    zone.SetTag("Fail");
    zone.transform().SetPosition(route->failZoneCentre);
    auto& box = zone.AddComponent<platform::BoxCollider>();
    box.SetSize(route->failZoneSize);
    box.SetIsTrigger(true);

    zone.AddComponent<EscapeZone>();
    GameObject& goal =
        scene_.CreateObject("RunGoal." + level.Name(runner.id), &level.group.transform());
    goal.transform().SetPosition(route->points.back());
    // Both wake with the group when play starts: the run begins then.
    if (auto* agent = root.GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(true);
    if (auto* walk = root.GetComponent<targets::Nav_Move>()) {
      walk->goal = goal.transform();
      walk->SetEnabled(true);
    }
  }
}

void LevelBuilder::AddVehicles(Level& level) {
  int n = 0;
  for (const LevelCar& car : level.record.cars) {
    const std::optional<CityRoute> route = layout_.route ? layout_.route(car.route) : std::nullopt;
    if (!route || route->points.empty()) {
      level.Missing("route", car.route);
      continue;
    }
    const std::string name = level.Name("car" + std::to_string(n++));
    const CarPart part = BuildCarPart(scene_, name, route->points.front());
    // A car is built facing +z: turn it down the road.
    const Vector3 road =
        route->points.size() > 1 ? route->points[1] - route->points[0] : Vector3{0, 0, 1};
    if (road.SqrMagnitude() > 0) {
      part.root->transform().SetRotation(platform::Quaternion::LookRotation(road));
    }
    if (part.receiver) part.receiver->RootObject = *part.root;
    part.root->transform().SetParent(&level.group.transform(), true);
    GameObject& goal = scene_.CreateObject("DriveGoal." + name, &level.group.transform());
    goal.transform().SetPosition(route->points.back());
    part.root->AddComponent<targets::MoveTo>().goal = goal.transform();
  }
}

void LevelBuilder::AddAnimals(Level& level) {
  const auto zoneOf = [&](const LevelAnimal& animal) -> std::optional<CityZone> {
    std::optional<CityZone> zone = layout_.zone ? layout_.zone(animal.zone) : std::nullopt;
    if (!zone) level.Missing("zone", animal.zone);
    return zone;
  };
  int n = 0;
  for (const LevelAnimal& dog : level.record.dogs) {
    const std::optional<CityZone> zone = zoneOf(dog);
    if (!zone) continue;
    const DogPart part =
        BuildDogPart(scene_, level.Name("dog" + std::to_string(n++)), zone->centre);
    if (part.receiver) part.receiver->RootObject = *part.root;
    part.root->transform().SetParent(&level.group.transform(), true);
  }
  n = 0;
  for (const LevelAnimal& deer : level.record.deer) {
    const std::optional<CityZone> zone = zoneOf(deer);
    if (!zone) continue;
    // A deer grazes where it stands; a hit only marks it.
    GameObject& animal =
        scene_.CreateObject(level.Name("deer" + std::to_string(n)), &level.group.transform());
    const float side = static_cast<float>(n++ % 3 - 1) * 0.5f;
    animal.transform().SetPosition(zone->centre +
                                   Vector3{side * zone->halfExtents.x, kDeerSize.y / 2, 0});
    Draw(animal, kDeerSize, {0.55f, 0.36f, 0.2f});
    animal.AddComponent<platform::BoxCollider>().SetSize(kDeerSize);
    animal.AddComponent<targets::Hit_Normal>();
  }
}

void LevelBuilder::AddIntro(Level& level) {
  const LevelIntroRecord& intro = level.record.intro;
  const bool sequence = intro.kind == LevelIntroKind::Sequence;
  const LevelIntroPart part = BuildLevelIntroPart(
      scene_, level.intro, sequence ? static_cast<int>(intro.cameras.size()) : 0);
  part.camera->SetFarClipPlane(PlayerRigPart::kFarPlane);
  // Each camera looks from above its place at the nest's side of the district.
  std::vector<float> delays;
  for (std::size_t k = 0; k < part.dummies.size(); ++k) {
    delays.push_back(intro.cameras[k].delay);
    const std::optional<CityPlace> place = PlaceNamed(level, intro.cameras[k].place);
    if (!place) continue;
    const Vector3 eye = place->position + Vector3{0, kIntroCameraHeight, 0};
    part.dummies[k]->SetPosition(eye);
    part.dummies[k]->SetRotation(platform::Quaternion::LookRotation(
        (level.nest - eye).SqrMagnitude() > 0 ? level.nest - eye : Vector3{0, 0, 1}));
  }
  if (sequence) {
    AddLevelIntro(level.intro, part, delays, intro.delay);
    return;
  }
  // The plain intro shows the nest's own view, from a step behind and above it.
  part.camera->transform().SetPosition(level.nest + Vector3{0, 2, 0});
  if (platform::Transform* spawn = loop_.setup->playerposition[level.index].Get()) {
    part.camera->transform().SetRotation(spawn->rotation());
  }
  if (!introView_) return;
  levels::LevelIntroEdit& plain = AddLevelIntroEdit(level.intro, part, *introView_, intro.delay);
  // The view keeps its mask through the intro: it never draws the held rifle.
  plain.Before = plain.After = introView_->cullingMask();
}

void LevelBuilder::AddTimeLimit(Level& level) {
  if (!level.record.timeLimit || *level.record.timeLimit <= 0) return;
  auto& timer = scene_.CreateObject("Timer." + level.Name("limit"), &level.group.transform())
                    .AddComponent<play::LevelTimer>();
  timer.seconds = *level.record.timeLimit;
  timer.label = timeLabel_;
}

levels::Level LevelBuilder::Objectives(Level& level) {
  levels::Level record{"Level " + std::to_string(level.index), {}};
  int beacons = 0;
  for (const LevelObjectiveRecord& objective : level.record.objectives) {
    if (objective.kind == LevelObjectiveKind::Kill) {
      levels::Objective kill{levels::ObjectiveTypes::Kill, {}};
      for (const std::string& id : objective.targets) {
        const auto target = level.targets.find(id);
        if (target == level.targets.end()) {
          level.Missing("kill target", id);
          continue;
        }
        kill.AsociatedObjects.push_back({false, *target->second});
      }
      record.All.push_back(std::move(kill));
      continue;
    }
    // A beacon at the place: shooting it signals the team, which meets the objective.
    const std::optional<CityPlace> place = PlaceNamed(level, objective.place);
    GameObject& beacon = scene_.CreateObject(level.Name("beacon" + std::to_string(beacons++)),
                                             &level.group.transform());
    beacon.SetActive(false);
    beacon.transform().SetPosition((place ? place->position : level.nest) +
                                   Vector3{0, kBeaconSize.y / 2, 0});
    Draw(beacon, kBeaconSize, {1.0f, 0.55f, 0.05f});
    beacon.AddComponent<platform::BoxCollider>().SetSize(kBeaconSize);
    beacon.AddComponent<targets::Hit_Normal>().onHit.AddListener([] {
      if (auto* objectives = levels::Game_OBjectives_Handler::instance.Get()) {
        objectives->Progressed();
      }
    });
    const auto type = objective.kind == LevelObjectiveKind::Secure ? levels::ObjectiveTypes::Secure
                                                                   : levels::ObjectiveTypes::Rescue;
    // The tracker shows what belongs to the objective: the beacon and how to use it.
    platform::Text& hint = MenuWidgets::Label(
        scene_, level.Name("hint" + std::to_string(beacons - 1)), *loop_.controls,
        {240, 470, 800, 40}, "Shoot the orange flare to signal the team", false);
    hint.alignment = platform::TextAnchor::MiddleCenter;
    hint.fontSize = 24;
    record.All.push_back({type, {{true, beacon}, {true, hint.gameObject()}}});
  }
  return record;
}

}  // namespace scenes

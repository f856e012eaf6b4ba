#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "levels/Level.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "scenes/CityLayout.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/LevelPlace.h"
#include "scenes/LevelRecord.h"
#include "scenes/TargetFigurePart.h"

namespace scenes {

/// Turns one level record into level i's objects of the level loop: the spawn point, the
/// intro, and under the enemy group (switched on when play starts) the gangsters,
/// wanderers, civilians, runners with their "Fail" zones, cars, dogs, deer, the beacons of
/// secure and rescue objectives and the time limit. A name the layout does not know is
/// logged and that one thing is left out; the rest of the level is still built.
class LevelBuilder {
 public:
  /// Where the names of a record are; the city's layout in the game.
  struct Layout {
    std::function<std::optional<CityPlace>(std::string_view)> place;
    std::function<std::optional<CityRoute>(std::string_view)> route;
    std::function<std::optional<CityZone>(std::string_view)> zone;
  };
  /// How high the intro cameras hover over their places.
  static constexpr float kIntroCameraHeight = 6.0f;

  /// The player's place for a record: the nest plus the eye height, turned to its heading.
  static LevelPlace PlaceOf(const LevelRecord& record, const Layout& layout);

  /// `timeLabel` shows the time left of levels with a limit; `introView` is the camera the
  /// plain intro stands in for.
  LevelBuilder(platform::Scene& scene, const LevelLoopPart& loop, Layout layout,
               platform::Text* timeLabel, platform::Camera* introView);

  /// Builds record i into level i's objects; returns its objectives record.
  levels::Level Build(const LevelRecord& record, int i);

 private:
  struct Level;

  TargetFigurePart Figure(Level& level, FigureKind kind, const std::string& id,
                          const std::string& placeName, int variant);
  void AddEnemies(Level& level);
  void AddCivilians(Level& level);
  void AddRunners(Level& level);
  void AddVehicles(Level& level);
  void AddAnimals(Level& level);
  void AddIntro(Level& level);
  void AddTimeLimit(Level& level);
  levels::Level Objectives(Level& level);
  std::vector<platform::Vector3> Spots(const Level& level, const std::vector<std::string>& names);
  std::optional<CityPlace> PlaceNamed(const Level& level, std::string_view name) const;

  platform::Scene& scene_;
  const LevelLoopPart& loop_;
  Layout layout_;
  platform::Text* timeLabel_ = nullptr;
  platform::Camera* introView_ = nullptr;
};

}  // namespace scenes

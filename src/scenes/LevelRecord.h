#pragma once

#include <optional>
#include <string>
#include <vector>

namespace scenes {

// One level of content/levels.json. Places, routes and zones are the city's names
// (CityLayout); the city says where they are.

enum class LevelEnemyKind { Gangster, Wanderer };
enum class LevelIntroKind { Sequence, Plain };
enum class LevelObjectiveKind { Kill, Secure, Rescue };

/// A target of the level's group: a gangster stands at `place`; a wanderer starts there
/// and walks between its `spots`.
struct LevelEnemy {
  std::string id;
  LevelEnemyKind kind = LevelEnemyKind::Gangster;
  std::string place;
  std::vector<std::string> spots;
};

/// Someone not to shoot; with spots, walks between them. The id, when given, only
/// names it in messages.
struct LevelCivilian {
  std::string id;
  std::string place;
  std::vector<std::string> spots;
};

/// A target that flees from `place` along `route`; reaching the route's "Fail" zone
/// fails the level.
struct LevelRunner {
  std::string id;
  std::string place;
  std::string route;
};

/// A car of a chase, driven along its route.
struct LevelCar {
  std::string route;
};

/// A dog or a deer, roaming its zone.
struct LevelAnimal {
  std::string zone;
};

struct LevelIntroCamera {
  std::string place;
  float delay = 0;  // seconds at this camera
};

/// "sequence": the intro camera visits `cameras` in order; "plain": the view holds for
/// `delay`. In both, `delay` is the intro's whole time.
struct LevelIntroRecord {
  LevelIntroKind kind = LevelIntroKind::Plain;
  std::vector<LevelIntroCamera> cameras;
  float delay = 0;
};

/// A step of the level, met in order. Kill counts `targets` (enemy and runner ids);
/// secure and rescue end at a trigger the level builder puts at `place`.
struct LevelObjectiveRecord {
  LevelObjectiveKind kind = LevelObjectiveKind::Kill;
  std::vector<std::string> targets;
  std::string place;
};

struct LevelRecord {
  int index = -1;
  std::string district;
  std::string statement;
  /// A nest of the district: the player's position and heading.
  std::string spawn;
  LevelIntroRecord intro;
  std::optional<float> timeLimit;  // seconds
  std::vector<LevelEnemy> enemies;
  std::vector<LevelCivilian> civilians;
  std::vector<LevelRunner> runners;
  std::vector<LevelCar> cars;
  std::vector<LevelAnimal> dogs;
  std::vector<LevelAnimal> deer;
  std::vector<LevelObjectiveRecord> objectives;
};

}  // namespace scenes

/*
 * Checks level records against the city's names and against each other, and returns one error line
 * per broken rule. Run goes through the records in order, watches the indexes for range, repeats,
 * order and gaps, and gives each record to a fresh LevelRules. That object checks one level part
 * by part and remembers which ids, start places and kill targets are taken, so that a second use
 * can name the first. Its last step compares the figures with the targets counted before, so it
 * must follow the objectives.
 */
#include "scenes/LevelContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>

#include "scenes/CityLayout.h"
#include "scenes/LevelContent.h"

namespace scenes {
namespace {

using Names = std::unordered_set<std::string>;

Names SetOf(std::vector<std::string> names) { return Names(names.begin(), names.end()); }

// Built once per check and shared by reference, so the name lists are not fetched and hashed again
// for each level.
struct CityNames {
  Names places = SetOf(CityLayout::PlaceNames());
  Names routes = SetOf(CityLayout::RouteNames());
  Names zones = SetOf(CityLayout::ZoneNames());
};

// "<district>.<kind>.<n>": the part before the first dot, and the one after it.
std::string_view DistrictOf(std::string_view name) { return name.substr(0, name.find('.')); }
// KindOf("d.nest.2") drops "d." and cuts "nest.2" at its dot, giving "nest"; a name without a dot
// gives an empty kind. The result views the caller's text and must not outlive it.
std::string_view KindOf(std::string_view name) {
  const auto first = name.find('.');
  if (first == std::string_view::npos) return {};
  const auto rest = name.substr(first + 1);
  return rest.substr(0, rest.find('.'));
}

// Both ends count as inside. A NaN fails both comparisons and so lies outside every range.
bool InRange(float value, float low, float high) { return value >= low && value <= high; }

// Checks one level, its errors prefixed with the level's name.
class LevelRules {
 public:
  LevelRules(const LevelRecord& level, std::string name, const CityNames& city,
             std::vector<std::string>& errors)
      : level_(level), name_(std::move(name)), city_(city), errors_(errors) {}

  // Meant to be called once per object: the maps of taken names are not cleared, so a second call
  // would report each id as taken by itself.
  void Run() {
    Statement();
    District();
    Spawn();
    Intro();
    TimeLimit();
    Figures();
    Vehicles();
    Objectives();
    EveryTargetCounted();
  }

 private:
  void Error(std::string_view field, std::string_view message) {
    errors_.push_back(fmt::format("{}: {}: {}", name_, field, message));
  }

  void Statement() {
    // Spaces, tabs and line feeds alone count as empty, since the player would see nothing.
    if (level_.statement.find_first_not_of(" \t\n") == std::string::npos) Error("statement", "empty");
    // The size is in bytes, so in UTF-8 a text with accented letters reaches the limit with fewer
    // characters than a plain one.
    if (level_.statement.size() > LevelContentCheck::kMaxStatementBytes) {
      Error("statement", fmt::format("{} bytes, at most {}", level_.statement.size(),
                                     LevelContentCheck::kMaxStatementBytes));
    }
  }

  void District() {
    // Keeps the lookup below inside the district table. Run has already reported such an index, so
    // nothing is added here.
    if (level_.index < 0 || level_.index >= LevelContent::kLevels) return;
    // Each ten levels share a district: level 23 gives 23 / 10 = 2, the third entry.
    const std::string_view expected = CityLayout::kDistricts[level_.index / LevelContent::kLevelsPerDistrict];
    if (level_.district != expected) {
      Error("district", fmt::format("'{}', but level {} belongs to {}", level_.district, level_.index, expected));
    }
  }

  // A name of `names` in the level's district; "what" says which list for the message.
  bool Known(std::string_view field, const std::string& name, const Names& names, std::string_view what) {
    // The tests go from coarse to fine and stop at the first failure, so one name gives at most
    // one error here, and callers can skip their own tests on false.
    if (!names.contains(name)) {
      Error(field, fmt::format("no {} '{}' in the city", what, name));
      return false;
    }
    if (DistrictOf(name) != level_.district) {
      Error(field, fmt::format("'{}' is not in {}", name, level_.district));
      return false;
    }
    return true;
  }

  // Somewhere a figure can stand: a place of the district that is not the player's nest.
  bool StandingPlace(const std::string& field, const std::string& name) {
    if (!Known(field, name, city_.places, "place")) return false;
    if (KindOf(name) != "nest") return true;
    Error(field, fmt::format("'{}' is a nest, where the player stands", name));
    return false;
  }

  // Two figures starting on one spot would stand inside each other, and a shot at a
  // target could kill the civilian in it.
  void StartPlace(const std::string& field, const std::string& name) {
    // A place that was refused is not entered as taken, so a second figure on it gets the same
    // complaint about the name and not one about a clash.
    if (!StandingPlace(field, name)) return;
    // emplace leaves an existing entry alone and returns it. If enemies[0] and civilians[1] share
    // a place, the error stands at civilians[1].place and names enemies[0].place as the holder.
    const auto [at, added] = starts_.emplace(name, field);
    if (!added) Error(field, fmt::format("'{}' is taken by {}", name, at->second));
  }

  void Spawn() {
    // The kind is only looked at when the name is known and in the district, so a misspelt spawn
    // is reported once.
    if (Known("spawn", level_.spawn, city_.places, "place") && KindOf(level_.spawn) != "nest") {
      Error("spawn", fmt::format("'{}' is no nest", level_.spawn));
    }
  }

  void Intro() {
    const LevelIntroRecord& intro = level_.intro;
    if (!InRange(intro.delay, 0, LevelContentCheck::kMaxIntroDelay)) {
      Error("intro.delay", fmt::format("{} s is outside 0 to {} s", intro.delay, LevelContentCheck::kMaxIntroDelay));
    }
    if (intro.kind == LevelIntroKind::Plain) {
      if (!intro.cameras.empty()) Error("intro.cameras", "a plain intro has no cameras");
      // The rest concerns cameras, which a plain intro must not have; one error for the list is
      // enough, without checking each camera.
      return;
    }
    if (intro.cameras.empty()) Error("intro.cameras", "a sequence needs at least one camera");
    for (std::size_t i = 0; i < intro.cameras.size(); ++i) {
      const std::string field = fmt::format("intro.cameras[{}]", i);
      // Known and not StandingPlace: a camera may look at the nest, where no figure may stand.
      Known(field + ".place", intro.cameras[i].place, city_.places, "place");
      if (!InRange(intro.cameras[i].delay, 0, LevelContentCheck::kMaxCameraDelay)) {
        Error(field + ".delay", fmt::format("{} s is outside 0 to {} s", intro.cameras[i].delay,
                                            LevelContentCheck::kMaxCameraDelay));
      }
    }
  }

  void TimeLimit() {
    // A level without a limit passes; only a given value is measured.
    if (level_.timeLimit && !InRange(*level_.timeLimit, LevelContentCheck::kMinTimeLimit, LevelContentCheck::kMaxTimeLimit)) {
      Error("timeLimit", fmt::format("{} s is outside {} to {} s", *level_.timeLimit,
                                     LevelContentCheck::kMinTimeLimit, LevelContentCheck::kMaxTimeLimit));
    }
  }

  void Id(const std::string& field, const std::string& id, bool required) {
    if (id.empty()) {
      if (required) Error(field, "empty");
      // Nameless civilians are not entered in the map, so several of them do not clash over the
      // empty id.
      return;
    }
    if (id.size() > LevelContentCheck::kMaxIdBytes) Error(field, "longer than 32 bytes");
    // One map serves enemies, civilians and runners, so an id is unique across the whole level and
    // a kill target cannot mean two figures.
    const auto [at, added] = ids_.emplace(id, field);
    if (!added) Error(field, fmt::format("'{}' is taken by {}", id, at->second));
  }

  void Spots(const std::string& field, const std::vector<std::string>& spots) {
    // Spots are not marked as taken: walkers may share one, or pass over another figure's start.
    // Only the nest, unknown names and other districts are refused.
    for (std::size_t i = 0; i < spots.size(); ++i) StandingPlace(fmt::format("{}.spots[{}]", field, i), spots[i]);
  }

  void Figures() {
    // The caps of the separate lists would together let through 32 + 32 + 8 = 72 figures, so their
    // sum needs a limit of its own.
    const std::size_t figures = level_.enemies.size() + level_.civilians.size() + level_.runners.size();
    if (figures > static_cast<std::size_t>(LevelContentCheck::kMaxFigures)) {
      Error("enemies", fmt::format("{} figures with civilians and runners, at most {}", figures,
                                   LevelContentCheck::kMaxFigures));
    }
    for (std::size_t i = 0; i < level_.enemies.size(); ++i) {
      const LevelEnemy& enemy = level_.enemies[i];
      const std::string field = fmt::format("enemies[{}]", i);
      Id(field + ".id", enemy.id, true);
      StartPlace(field + ".place", enemy.place);
      Spots(field, enemy.spots);
      // The two kinds exclude each other's shape: a wanderer has to have somewhere to walk, and
      // spots on a gangster would have no effect that the record's writer expects.
      if (enemy.kind == LevelEnemyKind::Wanderer && enemy.spots.empty()) {
        Error(field + ".spots", "a wanderer needs at least one spot");
      }
      if (enemy.kind == LevelEnemyKind::Gangster && !enemy.spots.empty()) {
        Error(field + ".spots", "a gangster stands; only wanderers have spots");
      }
    }
    for (std::size_t i = 0; i < level_.civilians.size(); ++i) {
      const std::string field = fmt::format("civilians[{}]", i);
      // Passing false lets the id be empty, but one that is given obeys the same length and
      // uniqueness rules as the others.
      Id(field + ".id", level_.civilians[i].id, false);
      StartPlace(field + ".place", level_.civilians[i].place);
      Spots(field, level_.civilians[i].spots);
    }
    for (std::size_t i = 0; i < level_.runners.size(); ++i) {
      const std::string field = fmt::format("runners[{}]", i);
      Id(field + ".id", level_.runners[i].id, true);
      StartPlace(field + ".place", level_.runners[i].place);
      // The route is only looked up by name and district; it is not tied to the runner's start
      // place, and several runners may share one.
      Known(field + ".route", level_.runners[i].route, city_.routes, "route");
    }
  }

  void Vehicles() {
    // Nothing is recorded for routes and zones, so two cars may use one route and several animals
    // one zone.
    for (std::size_t i = 0; i < level_.cars.size(); ++i) {
      Known(fmt::format("cars[{}].route", i), level_.cars[i].route, city_.routes, "route");
    }
    for (std::size_t i = 0; i < level_.dogs.size(); ++i) {
      Known(fmt::format("dogs[{}].zone", i), level_.dogs[i].zone, city_.zones, "zone");
    }
    for (std::size_t i = 0; i < level_.deer.size(); ++i) {
      Known(fmt::format("deer[{}].zone", i), level_.deer[i].zone, city_.zones, "zone");
    }
  }

  // What a kill may count: "" when `id` is an enemy or a runner, else why not.
  std::string NotATarget(const std::string& id) const {
    for (const LevelEnemy& enemy : level_.enemies) {
      if (enemy.id == id) return "";
    }
    for (const LevelRunner& runner : level_.runners) {
      if (runner.id == id) return "";
    }
    // Civilians are searched only for a clearer message: naming one is refused either way, but the
    // writer learns that the id exists and is of the wrong sort.
    for (const LevelCivilian& civilian : level_.civilians) {
      if (civilian.id == id) return fmt::format("'{}' is a civilian; a kill counts enemies and runners", id);
    }
    return fmt::format("no enemy or runner '{}' in this level", id);
  }

  void Kill(const std::string& field, const LevelObjectiveRecord& objective) {
    if (objective.targets.empty()) Error(field + ".targets", "a kill needs at least one target");
    if (!objective.place.empty()) Error(field + ".place", "a kill has no trigger place");
    for (std::size_t t = 0; t < objective.targets.size(); ++t) {
      const std::string target = fmt::format("{}.targets[{}]", field, t);
      const std::string& id = objective.targets[t];
      if (const std::string why = NotATarget(id); !why.empty()) {
        Error(target, why);
        // A refused target is not entered as counted, so repeating it gives the same reason again
        // and not a clash.
        continue;
      }
      // The map spans all kills of the level, so an id is caught both twice in one list and in two
      // objectives. If objectives[0].targets[1] and objectives[2].targets[0] name the same enemy,
      // the second is reported with the first as its holder.
      const auto [at, added] = counted_.emplace(id, target);
      if (!added) Error(target, fmt::format("'{}' is counted already by {}", id, at->second));
    }
  }

  void Objectives() {
    if (level_.objectives.empty()) Error("objectives", "a level needs at least one objective");
    for (std::size_t i = 0; i < level_.objectives.size(); ++i) {
      const LevelObjectiveRecord& objective = level_.objectives[i];
      const std::string field = fmt::format("objectives[{}]", i);
      if (objective.kind == LevelObjectiveKind::Kill) {
        Kill(field, objective);
        continue;
      }
      if (!objective.targets.empty()) Error(field + ".targets", "only a kill counts targets");
      if (objective.place.empty()) {
        Error(field + ".place", "missing: secure and rescue end at a trigger place");
      } else {
        // A trigger obeys the rules for standing places, so the nest is refused, but it may lie
        // where a figure starts, since the start places are not consulted.
        StandingPlace(field + ".place", objective.place);
      }
    }
  }

  // Else the kill counter and the level's targets disagree: one left standing, or a
  // runner that escapes while the level counts as won.
  void EveryTargetCounted() {
    // Civilians have no such loop, because a kill refuses them as targets.
    for (std::size_t i = 0; i < level_.enemies.size(); ++i) {
      if (!counted_.contains(level_.enemies[i].id)) {
        Error(fmt::format("enemies[{}]", i), fmt::format("'{}' is counted by no kill objective", level_.enemies[i].id));
      }
    }
    for (std::size_t i = 0; i < level_.runners.size(); ++i) {
      if (!counted_.contains(level_.runners[i].id)) {
        Error(fmt::format("runners[{}]", i), fmt::format("'{}' is counted by no kill objective", level_.runners[i].id));
      }
    }
  }

  // The record, the city names and the error list belong to the caller and must outlive this
  // object; Run uses it within a single statement.
  const LevelRecord& level_;
  std::string name_;
  const CityNames& city_;
  std::vector<std::string>& errors_;
  std::map<std::string, std::string> ids_;      // id -> the field that took it
  std::map<std::string, std::string> counted_;  // id -> the kill target that counts it
  std::map<std::string, std::string> starts_;   // place -> the figure that starts there
};

}  // namespace

std::vector<std::string> LevelContentCheck::Run(const std::vector<LevelRecord>& levels) {
  std::vector<std::string> errors;
  const CityNames city;
  std::map<int, std::size_t> seen;  // index -> position of its first record
  // Below the lowest index, so a first record with index 0 is in order.
  int last = -1;
  for (std::size_t position = 0; position < levels.size(); ++position) {
    const int index = levels[position].index;
    const std::string record = fmt::format("levels[{}]", position);
    if (index < 0 || index >= LevelContent::kLevels) {
      errors.push_back(fmt::format("{}: index: {} is outside 0 to {}", record, index, LevelContent::kLevels - 1));
      // The other rules still run, under the record's position, but the index enters neither
      // `seen` nor `last`, so it cannot upset the order test or hide a missing level.
      LevelRules(levels[position], record, city, errors).Run();
      continue;
    }
    const std::string name = fmt::format("level {}", index);
    // The first record keeps the index, and a repeat is reported as such without a second error
    // about its order.
    if (const auto [first, added] = seen.emplace(index, position); !added) {
      errors.push_back(fmt::format("{}: index: appears again at levels[{}] (first at levels[{}])", name,
                                   position, first->second));
    } else if (index < last) {
      errors.push_back(fmt::format("{}: index: comes after level {}; levels go in order", name, last));
    }
    // The highest index so far, not the previous one: in 0, 1, 5, 2, 3 both 2 and 3 are reported
    // as coming after level 5.
    last = std::max(last, index);
    LevelRules(levels[position], name, city, errors).Run();
  }
  // Runs after all records, since a level out of order is still present. An empty list gives one
  // error for each of the 40 levels.
  for (int index = 0; index < LevelContent::kLevels; ++index) {
    if (!seen.contains(index)) errors.push_back(fmt::format("level {}: missing", index));
  }
  return errors;
}

}  // namespace scenes

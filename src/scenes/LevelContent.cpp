/*
 * Turns the JSON text of the levels into level records and gathers readable error lines instead of
 * stopping at the first fault. Load reads the bytes, ParseText makes a document of them, and Parse
 * walks the records through ReadLevel, which hands each list to ReadList with a small reader per
 * item. The readers share one error vector through Reading, and on a fault they leave the default
 * value and go on. The rule check runs last, and only over records read without an error.
 */
#include "scenes/LevelContent.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "platform/device/StreamingAssets.h"
#include "scenes/LevelContentCheck.h"

namespace scenes {
namespace {

using platform::JsonValue;

// Where the reader is: which level's errors it writes.
struct Reading {
  // A reference to the result's own vector, so the top-level reading and those of the levels
  // append to one list in the order of reading.
  std::vector<std::string>& errors;
  // Starts as the position, such as "levels[6]", and becomes "level 6" once a usable index is
  // read; errors already written keep the old prefix.
  std::string level;

  // With level "level 7", field "enemies[2].place" and message "missing" the line is "level 7:
  // enemies[2].place: missing".
  void Error(std::string_view field, std::string_view message) {
    errors.push_back(fmt::format("{}: {}: {}", level, field, message));
  }
};

// Field("enemies[2]", "place") gives "enemies[2].place"; at the top of a level the path is empty
// and the key stands alone, with no leading dot.
std::string Field(std::string_view path, std::string_view key) {
  return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// The wanted kind goes into the sentence as it is, so callers pass it with its article, as in "a
// string".
std::string WrongKind(const JsonValue& value, std::string_view wanted) {
  return fmt::format("is {}, not {}", JsonValue::KindName(value.kind()), wanted);
}

// Unknown fields are errors: a misspelt optional field would otherwise be dropped unseen.
void RefuseUnknown(const JsonValue& object, std::initializer_list<std::string_view> known,
                   std::string_view path, Reading& reading) {
  // The known list must name each field its reader asks for: one that is read but not listed would
  // still be reported here and make the content unplayable.
  for (const auto& [key, value] : object.Members()) {
    bool isKnown = false;
    for (std::string_view name : known) isKnown = isKnown || key == name;
    if (!isKnown) reading.Error(Field(path, key), "unknown field");
  }
}

// The member, or null (with an error when it is required).
const JsonValue* Member(const JsonValue& object, std::string_view key, std::string_view path,
                        bool required, Reading& reading) {
  const JsonValue* value = object.Find(key);
  if (!value && required) reading.Error(Field(path, key), "missing");
  return value;
}

// On a missing member or a wrong kind `out` keeps what it held, so the record's default survives.
// An optional member that is absent leaves no error, but one of the wrong kind does.
void ReadString(const JsonValue& object, std::string_view key, std::string_view path,
                bool required, Reading& reading, std::string& out) {
  const JsonValue* value = Member(object, key, path, required, reading);
  if (!value) return;
  if (const std::string* text = value->AsString()) {
    out = *text;
  } else {
    reading.Error(Field(path, key), WrongKind(*value, "a string"));
  }
}

// nullopt has two meanings, absent or faulty; only the error list tells them apart. Callers that
// need a plain float fall back to 0.
std::optional<float> ReadNumber(const JsonValue& object, std::string_view key,
                                std::string_view path, bool required, Reading& reading) {
  const JsonValue* value = Member(object, key, path, required, reading);
  if (!value) return std::nullopt;
  const double* number = value->AsNumber();
  if (!number) {
    reading.Error(Field(path, key), WrongKind(*value, "a number"));
    return std::nullopt;
  }
  // Beyond float's range is beyond every bound of the check too.
  if (std::abs(*number) > 1e30) {
    reading.Error(Field(path, key), fmt::format("{} is out of range", *number));
    return std::nullopt;
  }
  return static_cast<float>(*number);
}

// One of `words`, as its position; nullopt (with an error) otherwise.
std::optional<std::size_t> ReadWord(const JsonValue& object, std::string_view key,
                                    std::string_view path, std::initializer_list<std::string_view> words,
                                    Reading& reading) {
  std::string word;
  // An empty word may be a string that was really read, so failure is seen from the growth of the
  // error list. Without this a missing kind would be reported twice, as "missing" and as none of
  // the words.
  std::size_t errors = reading.errors.size();
  ReadString(object, key, path, true, reading, word);
  if (reading.errors.size() != errors) return std::nullopt;
  std::size_t at = 0;
  for (std::string_view known : words) {
    // The position is the result: with {"kill", "secure", "rescue"}, "secure" gives 1. Callers
    // cast it to an enum, so the words must stand in the order of the enum's values.
    if (word == known) return at;
    ++at;
  }
  reading.Error(Field(path, key), fmt::format("'{}' is none of {}", word, fmt::join(words, ", ")));
  return std::nullopt;
}

// The items of an optional array, at most `cap` of them (the rest are not read).
std::span<const JsonValue> ReadArray(const JsonValue& object, std::string_view key,
                                     std::string_view path, bool required, std::size_t cap,
                                     Reading& reading) {
  // The span returned below only views the document's items, so the document must outlive its use.
  // Absent and wrongly typed arrays both come back empty.
  const JsonValue* value = Member(object, key, path, required, reading);
  if (!value) return {};
  if (value->kind() != JsonValue::Kind::Array) {
    reading.Error(Field(path, key), WrongKind(*value, "an array"));
    return {};
  }
  std::span<const JsonValue> items = value->Items();
  if (items.size() > cap) {
    reading.Error(Field(path, key), fmt::format("{} entries, at most {}", items.size(), cap));
    // The error is already written, so the content is refused anyway; cutting the list bounds the
    // work and the number of further errors a huge array can cause.
    items = items.first(cap);
  }
  return items;
}

std::vector<std::string> ReadNames(const JsonValue& object, std::string_view key,
                                   std::string_view path, std::size_t cap, Reading& reading) {
  std::vector<std::string> names;
  std::size_t at = 0;
  for (const JsonValue& item : ReadArray(object, key, path, false, cap, reading)) {
    // The counter moves on for faulty items too, so the number in the error is the item's position
    // in the file and not in `names`.
    const std::string field = fmt::format("{}[{}]", Field(path, key), at++);
    if (const std::string* name = item.AsString()) {
      names.push_back(*name);
    } else {
      reading.Error(field, WrongKind(item, "a string"));
    }
  }
  return names;
}

// Reads each object of the array `key` into a T with `read(item, itemPath, reading)`.
template <typename T, typename Read>
std::vector<T> ReadList(const JsonValue& object, std::string_view key, std::string_view path,
                        bool required, std::size_t cap, Reading& reading, Read read) {
  std::vector<T> list;
  std::size_t at = 0;
  for (const JsonValue& item : ReadArray(object, key, path, required, cap, reading)) {
    const std::string itemPath = fmt::format("{}[{}]", Field(path, key), at++);
    // The item readers look up members at once, so anything but an object is skipped before `read`
    // is called. The list then is shorter than the array, but an error stands for each gap.
    if (item.kind() != JsonValue::Kind::Object) {
      reading.Error(itemPath, WrongKind(item, "an object"));
      continue;
    }
    list.push_back(read(item, itemPath, reading));
  }
  return list;
}

LevelEnemy ReadEnemy(const JsonValue& item, const std::string& path, Reading& reading) {
  RefuseUnknown(item, {"id", "kind", "place", "spots"}, path, reading);
  LevelEnemy enemy;
  ReadString(item, "id", path, true, reading, enemy.id);
  if (auto kind = ReadWord(item, "kind", path, {"gangster", "wanderer"}, reading)) {
    // The cast relies on the word list above matching LevelEnemyKind value for value; adding or
    // reordering a kind means changing both. After a bad word the default kind stays.
    enemy.kind = static_cast<LevelEnemyKind>(*kind);
  }
  ReadString(item, "place", path, true, reading, enemy.place);
  enemy.spots = ReadNames(item, "spots", path, LevelContent::kMaxSpots, reading);
  return enemy;
}

LevelCivilian ReadCivilian(const JsonValue& item, const std::string& path, Reading& reading) {
  RefuseUnknown(item, {"id", "place", "spots"}, path, reading);
  LevelCivilian civilian;
  // Optional, unlike the ids of enemies and runners: no kill can count a civilian, so one may stay
  // nameless with an empty id.
  ReadString(item, "id", path, false, reading, civilian.id);
  ReadString(item, "place", path, true, reading, civilian.place);
  civilian.spots = ReadNames(item, "spots", path, LevelContent::kMaxSpots, reading);
  return civilian;
}

LevelRunner ReadRunner(const JsonValue& item, const std::string& path, Reading& reading) {
  RefuseUnknown(item, {"id", "place", "route"}, path, reading);
  LevelRunner runner;
  ReadString(item, "id", path, true, reading, runner.id);
  ReadString(item, "place", path, true, reading, runner.place);
  ReadString(item, "route", path, true, reading, runner.route);
  return runner;
}

LevelCar ReadCar(const JsonValue& item, const std::string& path, Reading& reading) {
  RefuseUnknown(item, {"route"}, path, reading);
  LevelCar car;
  ReadString(item, "route", path, true, reading, car.route);
  return car;
}

LevelAnimal ReadAnimal(const JsonValue& item, const std::string& path, Reading& reading) {
  RefuseUnknown(item, {"zone"}, path, reading);
  LevelAnimal animal;
  ReadString(item, "zone", path, true, reading, animal.zone);
  return animal;
}

LevelIntroCamera ReadCamera(const JsonValue& item, const std::string& path, Reading& reading) {
  RefuseUnknown(item, {"place", "delay"}, path, reading);
  LevelIntroCamera camera;
  ReadString(item, "place", path, true, reading, camera.place);
  // The 0 only fills the field after a fault; the delay is required, so a missing one is already
  // an error.
  camera.delay = ReadNumber(item, "delay", path, true, reading).value_or(0);
  return camera;
}

LevelObjectiveRecord ReadObjective(const JsonValue& item, const std::string& path, Reading& reading) {
  RefuseUnknown(item, {"kind", "targets", "place"}, path, reading);
  LevelObjectiveRecord objective;
  if (auto kind = ReadWord(item, "kind", path, {"kill", "secure", "rescue"}, reading)) {
    objective.kind = static_cast<LevelObjectiveKind>(*kind);
  }
  // The cap is 32 + 8 = 40, enough for one kill to list every enemy and runner of a full level
  // once.
  objective.targets = ReadNames(item, "targets", path, LevelContent::kMaxEnemies + LevelContent::kMaxRunners,
                                reading);
  // Optional here because it depends on the kind: the rule check demands it for secure and rescue
  // and refuses it for a kill.
  ReadString(item, "place", path, false, reading, objective.place);
  return objective;
}

void ReadIntro(const JsonValue& level, Reading& reading, LevelIntroRecord& intro) {
  const JsonValue* value = Member(level, "intro", "", true, reading);
  if (!value) return;
  // Checked before any field is looked up, so an intro of the wrong kind gives one error and not
  // one for each missing field.
  if (value->kind() != JsonValue::Kind::Object) {
    reading.Error("intro", WrongKind(*value, "an object"));
    return;
  }
  RefuseUnknown(*value, {"kind", "cameras", "delay"}, "intro", reading);
  if (auto kind = ReadWord(*value, "kind", "intro", {"sequence", "plain"}, reading)) {
    intro.kind = static_cast<LevelIntroKind>(*kind);
  }
  intro.delay = ReadNumber(*value, "delay", "intro", true, reading).value_or(0);
  // Cameras may be absent at this stage, since a plain intro has none; that a sequence needs one
  // is left to the rule check.
  intro.cameras = ReadList<LevelIntroCamera>(*value, "cameras", "intro", false,
                                             LevelContent::kMaxIntroCameras, reading, ReadCamera);
}

// A whole number in int's range, or nullopt.
std::optional<int> WholeNumber(const JsonValue& value) {
  const double* number = value.AsNumber();
  // JSON numbers arrive as doubles: 7 and 7.0 pass, 7.5 does not. The bound of 1e9 lies inside a
  // 32-bit int, so the cast below cannot overflow. Negative numbers pass and are left to the range
  // check of the index.
  if (!number || std::floor(*number) != *number || std::abs(*number) > 1e9) return std::nullopt;
  return static_cast<int>(*number);
}

LevelRecord ReadLevel(const JsonValue& item, std::size_t position, std::vector<std::string>& errors) {
  LevelRecord level;
  Reading reading{errors, fmt::format("levels[{}]", position)};
  if (item.kind() != JsonValue::Kind::Object) {
    // Written without Error, because the fault is the record itself and there is no field to name
    // between the two colons.
    reading.errors.push_back(fmt::format("levels[{}]: {}", position, WrongKind(item, "an object")));
    return level;
  }
  // The index is read before everything else so that the errors that follow can name the level.
  if (const JsonValue* index = Member(item, "index", "", true, reading)) {
    if (auto whole = WholeNumber(*index)) {
      level.index = *whole;
      // An index such as 40 or -1 names no level, so its errors keep the position as prefix, which
      // still finds the record in the file.
      if (level.index >= 0 && level.index < LevelContent::kLevels) reading.level = fmt::format("level {}", level.index);
    } else {
      reading.Error("index", "is not a whole number");
    }
  }
  RefuseUnknown(item,
                {"index", "district", "statement", "spawn", "intro", "timeLimit", "enemies", "civilians",
                 "runners", "cars", "dogs", "deer", "objectives"},
                "", reading);
  ReadString(item, "district", "", true, reading, level.district);
  ReadString(item, "statement", "", true, reading, level.statement);
  ReadString(item, "spawn", "", true, reading, level.spawn);
  ReadIntro(item, reading, level.intro);
  // An absent limit stays nullopt and means a level without one, which differs from a limit of 0
  // seconds.
  level.timeLimit = ReadNumber(item, "timeLimit", "", false, reading);
  level.enemies = ReadList<LevelEnemy>(item, "enemies", "", false, LevelContent::kMaxEnemies, reading, ReadEnemy);
  level.civilians =
      ReadList<LevelCivilian>(item, "civilians", "", false, LevelContent::kMaxCivilians, reading, ReadCivilian);
  level.runners = ReadList<LevelRunner>(item, "runners", "", false, LevelContent::kMaxRunners, reading, ReadRunner);
  level.cars = ReadList<LevelCar>(item, "cars", "", false, LevelContent::kMaxCars, reading, ReadCar);
  level.dogs = ReadList<LevelAnimal>(item, "dogs", "", false, LevelContent::kMaxAnimals, reading, ReadAnimal);
  level.deer = ReadList<LevelAnimal>(item, "deer", "", false, LevelContent::kMaxAnimals, reading, ReadAnimal);
  // The one list that must be present. An empty array passes here and is refused later by the rule
  // check.
  level.objectives = ReadList<LevelObjectiveRecord>(item, "objectives", "", true, LevelContent::kMaxObjectives,
                                                    reading, ReadObjective);
  return level;
}

}  // namespace

LevelContent::Result LevelContent::Parse(const platform::JsonDocument& document) {
  Result result;
  const JsonValue& root = document.root();
  if (root.kind() != JsonValue::Kind::Object) {
    result.errors.push_back("content: " + WrongKind(root, "an object with \"levels\""));
    return result;
  }
  Reading top{result.errors, "content"};
  RefuseUnknown(root, {"levels"}, "", top);
  std::size_t position = 0;
  // Past 64 records ReadArray reports the surplus, and the first 64 are still read. The position
  // counts records from 0, including those that are no objects.
  for (const JsonValue& item : ReadArray(root, "levels", "", true, kMaxRecords, top)) {
    result.levels.push_back(ReadLevel(item, position++, result.errors));
  }
  // Records with faults hold defaults and have gaps in their lists, so the rules would add
  // misleading errors, such as an empty statement where the text had the wrong type. The rules
  // therefore speak only once the shape is right.
  if (result.errors.empty()) result.errors = LevelContentCheck::Run(result.levels);
  return result;
}

LevelContent::Result LevelContent::ParseText(std::string_view text) {
  std::string error;
  const auto document = platform::JsonDocument::Parse(text, &error);
  if (!document) return Result{{}, {"content: " + error}};
  return Parse(*document);
}

LevelContent::Result LevelContent::Load(const std::filesystem::path& file) {
  std::string error;
  const auto bytes = platform::StreamingAssets::ReadAssetFile(
      file.parent_path().empty() ? "." : file.parent_path(), file.filename().string(),
      platform::JsonDocument::kMaxBytes, &error);
  if (!bytes) return Result{{}, {"content: " + error}};
  // The view borrows the bytes, which live until ParseText has returned; the records hold strings
  // of their own.
  return ParseText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::filesystem::path LevelContent::DefaultFile(const std::filesystem::path& executable) {
  const std::filesystem::path relative = std::filesystem::path("content") / "levels.json";
  if (!executable.empty()) {
    const std::filesystem::path folder = executable.parent_path();
    // For /game/bin/app this tries /game/content/levels.json and then
    // /game/bin/content/levels.json.
    for (const auto& candidate : {folder.parent_path() / relative, folder / relative}) {
      // With an error code the file test returns false for an unreadable path instead of throwing,
      // and the search goes on.
      std::error_code ignored;
      if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
  }
  return relative;
}

}  // namespace scenes

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "scenes/LevelRecord.h"

namespace scenes {

/// The 40 levels of content/levels.json read into records and checked against the rules
/// the game relies on (LevelContentCheck). Nothing here throws: every fault of the file
/// becomes an error line "level 7: enemies[2].place: ..." and the game must not play a
/// content whose errors are not empty.
class LevelContent {
 public:
  static constexpr int kLevels = 40;
  static constexpr int kLevelsPerDistrict = 10;
  /// More records than this are not read at all.
  static constexpr int kMaxRecords = 64;
  static constexpr int kMaxEnemies = 32;
  static constexpr int kMaxCivilians = 32;
  static constexpr int kMaxRunners = 8;
  static constexpr int kMaxCars = 4;
  static constexpr int kMaxAnimals = 8;  // dogs, and deer, each
  static constexpr int kMaxSpots = 8;
  static constexpr int kMaxIntroCameras = 8;
  static constexpr int kMaxObjectives = 8;

  struct Result {
    std::vector<LevelRecord> levels;
    std::vector<std::string> errors;
  };

  /// The records as far as they could be read, and every error of shape and rule.
  static Result Parse(const platform::JsonDocument& document);
  /// The same from a text; a text that is no JSON gives one error "content: ...".
  static Result ParseText(std::string_view text);
  /// The same from a file, read up to JsonDocument's cap.
  static Result Load(const std::filesystem::path& file);

  /// content/levels.json in the parent of the executable's folder or in that folder,
  /// whichever exists first; else the relative "content/levels.json".
  static std::filesystem::path DefaultFile(const std::filesystem::path& executable);
};

}  // namespace scenes

#pragma once

#include <filesystem>

#include "platform/engine/Engine.h"

/// Settings for an engine whose saved progress goes to a scratch folder.
inline platform::EngineSettings BenchEngineSettings() {
  platform::EngineSettings settings;
  settings.dataFolder = std::filesystem::temp_directory_path() / "sniper-bench";
  settings.seed = 1;
  return settings;
}

#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

namespace testing_support {

std::filesystem::path MakeTempFolder() {
  std::string pattern = testing::TempDir() + "sniper-XXXXXX";
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
  return pattern;
}

TestEngine::TestEngine(platform::SceneList scenes, std::uint32_t seed) : folder_(MakeTempFolder()) {
  platform::EngineSettings settings;
  settings.scenes = std::move(scenes);
  settings.dataFolder = folder_;
  settings.seed = seed;
  settings.streamingAssetsFolder = folder_ / "StreamingAssets";
  engine_ = std::make_unique<platform::Engine>(std::move(settings));
}

TestEngine::~TestEngine() {
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void TestEngine::Frames(int count, double realDelta) {
  for (int i = 0; i < count; ++i) engine_->RunFrame(realDelta);
}

void TestEngine::RealSeconds(double seconds, double realDelta) {
  Frames(static_cast<int>(std::ceil(seconds / realDelta - 1e-9)), realDelta);
}

}  // namespace testing_support

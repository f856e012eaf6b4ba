#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/Engine.h"

namespace testing_support {

/// A fresh engine on a data folder of its own, with its streaming assets in
/// "StreamingAssets" there (absent until a test writes it), driven by a simulated clock.
class TestEngine {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit TestEngine(platform::SceneList scenes = {}, std::uint32_t seed = 1);
  ~TestEngine();

  platform::Engine& engine() { return *engine_; }
  platform::Engine* operator->() { return engine_.get(); }
  const std::filesystem::path& dataFolder() const { return folder_; }

  void Frames(int count, double realDelta = kFrame);
  /// Runs whole frames until at least `seconds` of real time have passed.
  void RealSeconds(double seconds, double realDelta = kFrame);

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::Engine> engine_;
};

/// A folder under the test temp folder, removed with the object.
std::filesystem::path MakeTempFolder();

}  // namespace testing_support

#pragma once

#include <memory>

#include "platform/scene/PendingRequest.h"

namespace platform {

class Scene;

/// A scene loading in the background. It is built on the load step after it
/// was asked for, then waits at progress 0.9 while activation is held; on the
/// first load step on which activation is allowed it replaces the active scene.
class SceneLoad : public PendingRequest {
 public:
  static constexpr float kHeldProgress = 0.9f;

  explicit SceneLoad(int buildIndex);
  ~SceneLoad() override;

  int buildIndex() const { return buildIndex_; }
  /// 0 until built, 0.9 while held, 1 once the scene is active.
  float progress() const { return progress_; }
  bool IsDone() const override { return done_; }
  /// True when the scene never loaded (it is not in the build list).
  bool failed() const { return failed_; }

  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class World;

  int buildIndex_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool allowActivation_ = true;
  std::unique_ptr<Scene> built_;
};

}  // namespace platform

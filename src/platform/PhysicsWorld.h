#pragma once

#include "platform/TriangleSoup.h"

namespace platform {

class Engine;

/// The physics world on Bullet: colliders, rigid bodies, rays and triggers.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One world step of exactly `seconds`, without sub-steps.
  void Step(float seconds);
  /// Trigger enter and leave of the last step, to the hooks of both objects.
  void DispatchTriggers();
  /// The static colliders as world-space triangles, for the navigation bake.
  void CollectStaticGeometry(TriangleSoup& soup) const;

 private:
  Engine& engine_;
};

}  // namespace platform

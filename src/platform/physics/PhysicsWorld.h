#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/base/Mathf.h"
#include "platform/base/TriangleSoup.h"
#include "platform/base/Vector3.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace platform {

struct EngineSide;

class CharacterController;
class Collider;
class TriggerSink;
class Rigidbody;

/// The physics world on Bullet: colliders, rigid bodies, rays and triggers.
///
/// Each physics step first pushes into Bullet the poses of colliders and kinematic
/// bodies whose Transform game code moved, steps once, then writes the dynamic
/// bodies' poses back into their Transforms.
///
/// Triggers report a contact only when one side has a rigid body (kinematic or not)
/// or is a character controller, as two static colliders never meet. A collider
/// disabled or removed while inside a trigger sends no leave: its contacts are
/// dropped silently, so that an unload or a removal never reads as an escape and no
/// hook reaches an object on its way out. Enabled again inside, it enters anew.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(TriggerSink& triggers);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Settings
  Vector3 gravity() const;
  /// Metres per second squared; (0, -9.81, 0) by default.
  void SetGravity(Vector3 gravity);
  /// Whether rays hit triggers. Off by default, so that trigger zones stop neither
  /// bullets nor aim rays.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  /// Stops (or restarts) contacts between colliders on layers a and b; all layers meet by default.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Rays. A collider the ray starts inside is not hit; a mesh is hit from either side.
  // Rays see colliders where the last step, or their enabling, put them.
  /// The nearest hit within maxDistance on the layers of the mask; false when there is none.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
               float maxDistance = Mathf::kInfinity,
               std::int32_t layerMask = kDefaultRaycastLayers) const;
  /// Every collider on the ray, each once at its nearest hit, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                     float maxDistance = Mathf::kInfinity,
                                     std::int32_t layerMask = kDefaultRaycastLayers) const;

  // Steps
  /// One world step of exactly `seconds`, without sub-steps.
  void Step(float seconds, const EngineSide&);
  /// Trigger enter and leave of the last step, to the hooks of both objects.
  void DispatchTriggers(const EngineSide&);

  // Geometry
  /// World-space triangles of every enabled solid collider that no dynamic body moves,
  /// for the navigation bake: Cross(b - a, c - a) of a box, sphere or capsule
  /// triangle points out of it; meshes keep their own winding.
  void CollectStaticGeometry(TriangleSoup& soup) const;

  // Diagnostics
  /// The Bullet world underneath, for benchmarks that measure the wrapper against it.
  btDiscreteDynamicsWorld& bulletWorld();

 private:
  friend class CharacterController;
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  // For the components
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  /// After a setting of its shape changed.
  void Rebuild(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  /// Puts the controller's capsule where its Move left it.
  void CharacterMoved(CharacterController& controller);
  /// Sweeps the controller's capsule from a centre along motion; the distance to
  /// the first solid surface that faces the motion and its normal.
  bool SweepCharacter(const CharacterController& controller, Vector3 from, Vector3 motion,
                      float& distance, Vector3& normal) const;

  TriggerSink& triggers_;
  std::unique_ptr<Impl> impl_;
  bool queriesHitTriggers_ = false;
};

}  // namespace platform

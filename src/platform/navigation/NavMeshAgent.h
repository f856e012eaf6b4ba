#pragma once

#include <optional>

#include "platform/base/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

/// Walks its object over the navigation mesh to a destination, with the
/// other agents of the scene avoiding each other. Each frame the agent moves
/// the object's Transform (its height follows the mesh) and turns it to face
/// its motion. Moving the Transform from outside places the agent anew there.
/// Disabling the component takes the agent off the mesh and forgets its path.
class NavMeshAgent : public Cloneable<NavMeshAgent> {
 public:
  // Settings, read every frame
  float speed = 3.5f;             // metres per second at most
  float angularSpeed = 120.0f;    // degrees per second of turning
  float acceleration = 8.0f;      // metres per second squared
  float stoppingDistance = 0.0f;  // metres short of the destination where it halts
  float radius = 0.4f;            // metres
  float height = 2.0f;            // metres

  /// Halts this close to the destination even when stoppingDistance is 0.
  static constexpr float kArrivalTolerance = 0.1f;

  // Destination
  /// Plans a path to the point of the mesh nearest `target`; false (with a
  /// log line) when the agent or the target is off the mesh or no path joins
  /// them, and then the agent goes on with what it was doing.
  bool SetDestination(Vector3 target);
  /// The point on the mesh it is heading for, or its own position without one.
  Vector3 destination() const;
  /// Moves the agent to the nearest point of the mesh; a destination it had
  /// is planned anew from there. False when nothing of the mesh is near.
  bool Warp(Vector3 position);

  // Stop and resume
  /// Halted by SetStopped(true).
  bool isStopped() const { return link_.stopped; }
  /// A stopped agent halts at once, keeps its path, and goes on when resumed.
  void SetStopped(bool stopped);

  // State
  /// Enabled and standing on the live mesh.
  bool isOnNavMesh() const;
  /// A path to the destination is being followed (also while stopped).
  bool hasPath() const;
  /// The path is still being planned.
  bool pathPending() const;
  /// Metres along the path still to go; infinity without a finished path.
  float remainingDistance() const;
  /// Metres per second, as it moved in the last frame.
  Vector3 velocity() const;
  /// Has a finished path and is within stoppingDistance of its end.
  bool HasArrived() const;

 private:
  friend class Navigation;

  void OnEnable() override;
  void OnDisable() override;

  // What the navigation service keeps for this agent; a copy starts without it.
  struct CrowdLink {
    CrowdLink() = default;
    CrowdLink(const CrowdLink&) {}
    int slot = -1;  // index in the crowd, -1 while off the mesh
    bool registered = false;
    bool stopped = false;
    std::optional<Vector3> destination;
    Vector3 placedAt;  // where the agent last put its object
  };
  CrowdLink link_;
};

}  // namespace platform

#pragma once

#include <memory>
#include <vector>

#include "platform/base/TriangleSoup.h"
#include "platform/base/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace platform {

struct EngineSide;

class NavMeshAgent;

/// Navigation meshes on Recast / Detour and the crowd of agents on them.
/// Meshes are kept by a hash of their geometry and settings, so a scene that
/// is loaded again (a level restart) gets its mesh back without a bake.
class Navigation {
 public:
  /// Agents beyond this many are left off the mesh, with a log line.
  static constexpr int kMaxAgents = 128;
  /// The widest agent the crowd plans for; wider ones are treated as this wide.
  static constexpr float kMaxAgentRadius = 2.0f;
  /// How far a position may lie from the mesh, horizontally and vertically,
  /// to count as on it.
  static constexpr float kSearchHorizontal = 2.0f;
  static constexpr float kSearchVertical = 2.5f;

  Navigation();
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Frame
  /// Moves the agents by one frame of scaled time; nothing moves at 0.
  void Update(float deltaTime, const EngineSide&);

  // Meshes
  /// Makes the mesh of these triangles the live one, from the cache when it
  /// holds the same geometry and settings; false when no mesh came of it.
  bool Bake(const TriangleSoup& soup, const NavMeshBuildSettings& settings = {});
  /// A mesh is live and agents can be put on it.
  bool hasMesh() const;
  /// Bakes actually run; meshes taken from the cache do not count.
  int bakeCount() const;
  /// Forgets cached meshes other than the live one.
  void ClearCache();

  // Queries
  /// The corners of the shortest path on the mesh, both ends included;
  /// false when either end is off the mesh or the goal cannot be reached.
  bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

 private:
  friend class NavMeshAgent;
  struct Impl;

  // For NavMeshAgent
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  void SetStopped(NavMeshAgent& agent, bool stopped);
  bool IsOnNavMesh(const NavMeshAgent& agent) const;
  bool HasPath(const NavMeshAgent& agent) const;
  bool PathPending(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vector3 Velocity(const NavMeshAgent& agent) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

#include "platform/navigation/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Quaternion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

constexpr std::size_t kCachedMeshes = 4;
// A search across a 400 m city visits a few thousand polygons.
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 256;
// What dtCrowd gives each agent's corridor; setCorridor takes one less.
constexpr int kCorridorPolys = 256;
// Transform moves smaller than this are our own writes read back.
constexpr float kMovedThreshold = 1e-3f;
// Slower than this the agent keeps its heading instead of turning to noise.
constexpr float kTurnSpeedThreshold = 0.05f;

struct Point {
  float xyz[3];
  explicit Point(Vector3 v) : xyz{v.x, v.y, v.z} {}
};
Vector3 ToVector(const float* xyz) {
  return {xyz[0], xyz[1], xyz[2]};
}

const float kSearchExtents[3] = {Navigation::kSearchHorizontal, Navigation::kSearchVertical,
                                 Navigation::kSearchHorizontal};

// FNV-1a over the geometry and the settings: equal keys, equal meshes.
class GeometryKey {
 public:
  GeometryKey(const TriangleSoup& soup, const NavMeshBuildSettings& s) {
    Add(soup.vertices.data(), soup.vertices.size() * sizeof(Vector3));
    Add(soup.indices.data(), soup.indices.size() * sizeof(int));
    for (float value : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                        s.agentMaxSlope}) {
      Add(&value, sizeof value);
    }
    Add(&s.tileSize, sizeof s.tileSize);
  }
  std::uint64_t value() const { return hash_; }

 private:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

template <class T, void (*Free)(T*)>
struct FreeWith {
  void operator()(T* pointer) const { Free(pointer); }
};

// The path length through the agent's next corners, when the last of them is
// the end of its path; otherwise the end is further than the corners show.
std::optional<float> DistanceThroughCorners(const dtCrowdAgent& agent) {
  if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) {
    return std::nullopt;
  }
  float distance = 0;
  const float* from = agent.npos;
  for (int i = 0; i < agent.ncorners; ++i) {
    distance += Vector3::Distance(ToVector(from), ToVector(&agent.cornerVerts[i * 3]));
    from = &agent.cornerVerts[i * 3];
  }
  return distance;
}

}  // namespace

struct Navigation::Impl {
  struct CachedMesh {
    std::uint64_t key;
    std::shared_ptr<dtNavMesh> mesh;
  };

  // The mesh outlives the query and the crowd that point into it.
  std::shared_ptr<dtNavMesh> mesh;
  std::unique_ptr<dtNavMeshQuery, FreeWith<dtNavMeshQuery, dtFreeNavMeshQuery>> query;
  std::unique_ptr<dtCrowd, FreeWith<dtCrowd, dtFreeCrowd>> crowd;
  dtQueryFilter filter;
  std::list<CachedMesh> cache;  // most recently used first
  std::vector<NavMeshAgent*> agents;
  std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
  int bakeCount = 0;

  dtPolyRef FindNearest(Vector3 position, float* nearest) const {
    dtPolyRef ref = 0;
    if (!query || dtStatusFailed(query->findNearestPoly(Point(position).xyz, kSearchExtents,
                                                        &filter, &ref, nearest))) {
      return 0;
    }
    return ref;
  }

  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const {
    return crowd && agent.link_.slot >= 0 ? crowd->getAgent(agent.link_.slot) : nullptr;
  }

  bool Halted(const NavMeshAgent& agent) const {
    if (agent.link_.stopped) return true;
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent || crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const std::optional<float> left = DistanceThroughCorners(*crowdAgent);
    return left && *left <= std::max(agent.stoppingDistance, NavMeshAgent::kArrivalTolerance);
  }

  dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) const {
    dtCrowdAgentParams params{};
    params.radius = std::clamp(agent.radius, 0.05f, kMaxAgentRadius);
    params.height = std::max(agent.height, 0.1f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    params.maxSpeed = Halted(agent) ? 0.0f : std::max(agent.speed, 0.0f);
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    return params;
  }

  void Leave(NavMeshAgent& agent) {
    if (crowd && agent.link_.slot >= 0) crowd->removeAgent(agent.link_.slot);
    agent.link_.slot = -1;
  }

  // Puts the agent on the mesh at the point nearest `position` and plans
  // its destination anew from there.
  bool Place(NavMeshAgent& agent, Vector3 position) {
    Leave(agent);
    NavMeshAgent::CrowdLink& link = agent.link_;
    link.placedAt = position;
    float nearest[3];
    if (!crowd || !FindNearest(position, nearest)) return false;
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int slot = crowd->addAgent(nearest, &params);
    if (slot < 0) {
      Log::Write(fmt::format("Navigation: more than {} agents, '{}' is left off the mesh",
                             kMaxAgents, agent.gameObject().name()));
      return false;
    }
    link.slot = slot;
    agent.transform().SetPosition(ToVector(nearest));
    link.placedAt = agent.transform().position();
    if (link.destination && !RequestPath(agent, *link.destination)) link.destination.reset();
    return true;
  }

  void FollowTransform(NavMeshAgent& agent) {
    const Vector3 position = agent.transform().position();
    if (Vector3::Distance(position, agent.link_.placedAt) > kMovedThreshold) Place(agent, position);
  }

  bool RequestPath(NavMeshAgent& agent, Vector3 target) {
    const std::string& name = agent.gameObject().name();
    float end[3];
    const dtPolyRef endRef = FindNearest(target, end);
    if (!endRef) {
      Log::Write(
          fmt::format("NavMeshAgent '{}': destination ({}, {}, {}) is off the navigation mesh",
                      name, target.x, target.y, target.z));
      return false;
    }
    const dtCrowdAgent& crowdAgent = *crowd->getAgent(agent.link_.slot);
    int count = 0;
    const dtStatus status =
        query->findPath(crowdAgent.corridor.getFirstPoly(), endRef, crowdAgent.npos, end, &filter,
                        path.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) ||
        !crowd->requestMoveTarget(agent.link_.slot, endRef, end)) {
      Log::Write(fmt::format("NavMeshAgent '{}': no path to ({}, {}, {})", name, target.x, target.y,
                             target.z));
      return false;
    }
    HandOver(agent.link_.slot, end, count);
    agent.link_.destination = ToVector(end);
    return true;
  }

  // Gives the crowd the path just found, as its own planner does when done,
  // so that it does not search again over several frames. A path longer than
  // the corridor is cut; the crowd plans the rest when the agent nears the cut.
  void HandOver(int slot, const float* end, int count) {
    dtCrowdAgent& crowdAgent = *crowd->getEditableAgent(slot);
    crowdAgent.corridor.setCorridor(end, path.data(), std::min(count, kCorridorPolys - 1));
    crowdAgent.boundary.reset();
    crowdAgent.ncorners = 0;  // those of the old path would read as arrived
    crowdAgent.partial = false;
    crowdAgent.targetState = DT_CROWDAGENT_TARGET_VALID;
    crowdAgent.targetReplanTime = 0;
  }

  void MoveObject(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent || crowdAgent->state == DT_CROWDAGENT_STATE_INVALID) return;
    Transform& transform = agent.transform();
    transform.SetPosition(ToVector(crowdAgent->npos));
    agent.link_.placedAt = transform.position();
    const Vector3 heading{crowdAgent->vel[0], 0, crowdAgent->vel[2]};
    if (heading.Magnitude() > kTurnSpeedThreshold) {
      transform.SetRotation(Quaternion::RotateTowards(
          transform.rotation(), Quaternion::LookRotation(heading), agent.angularSpeed * deltaTime));
    }
  }

  // Lays the crowd on another mesh (or none) and puts every agent on it.
  void UseMesh(std::shared_ptr<dtNavMesh> next) {
    if (next == mesh) return;
    for (NavMeshAgent* agent : agents) Leave(*agent);
    crowd.reset();
    query.reset();
    mesh = std::move(next);
    if (!mesh) return;
    query.reset(dtAllocNavMeshQuery());
    crowd.reset(dtAllocCrowd());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd ||
        !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) {
      Log::Write("Navigation: the mesh could not be opened for queries");
      crowd.reset();
      query.reset();
      return;
    }
    // Fewer velocity samples than Detour's default: a third of the cost, and
    // a full crowd still steers round each other in the streets.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    for (NavMeshAgent* agent : agents) Place(*agent, agent->transform().position());
  }
};

Navigation::Navigation() : impl_(std::make_unique<Impl>()) {
}
Navigation::~Navigation() = default;

void Navigation::Update(float deltaTime, const EngineSide&) {
  dtCrowd* crowd = impl_->crowd.get();
  if (!crowd || !(deltaTime > 0)) return;
  for (NavMeshAgent* agent : impl_->agents) {
    impl_->FollowTransform(*agent);
    if (agent->link_.slot < 0) continue;
    const dtCrowdAgentParams params = impl_->ParamsOf(*agent);
    crowd->updateAgentParameters(agent->link_.slot, &params);
  }
  crowd->update(deltaTime, nullptr);
  for (NavMeshAgent* agent : impl_->agents) impl_->MoveObject(*agent, deltaTime);
}

bool Navigation::Bake(const TriangleSoup& soup, const NavMeshBuildSettings& settings) {
  if (soup.indices.size() < 3) {
    impl_->UseMesh(nullptr);
    return false;
  }
  const std::uint64_t key = GeometryKey(soup, settings).value();
  std::list<Impl::CachedMesh>& cache = impl_->cache;
  auto cached = std::find_if(cache.begin(), cache.end(),
                             [key](const Impl::CachedMesh& entry) { return entry.key == key; });
  if (cached != cache.end()) {
    cache.splice(cache.begin(), cache, cached);
    Log::Write("Navigation mesh reused");
  } else {
    cache.push_front({key, NavMeshBaker::Bake(soup, settings)});
    ++impl_->bakeCount;
    if (cache.size() > kCachedMeshes) cache.pop_back();
  }
  impl_->UseMesh(cache.front().mesh);
  return hasMesh();
}

bool Navigation::hasMesh() const {
  return impl_->crowd != nullptr;
}

int Navigation::bakeCount() const {
  return impl_->bakeCount;
}

void Navigation::ClearCache() {
  impl_->cache.clear();
}

bool Navigation::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  float start[3], end[3];
  const dtPolyRef startRef = impl_->FindNearest(from, start);
  const dtPolyRef endRef = impl_->FindNearest(to, end);
  if (!startRef || !endRef) return false;
  int count = 0;
  const dtStatus status = impl_->query->findPath(startRef, endRef, start, end, &impl_->filter,
                                                 impl_->path.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT)) return false;
  int cornerCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(start, end, impl_->path.data(), count,
                                                    impl_->corners.data(), nullptr, nullptr,
                                                    &cornerCount, kMaxCorners))) {
    return false;
  }
  for (int i = 0; i < cornerCount; ++i) corners.push_back(ToVector(&impl_->corners[i * 3]));
  return true;
}

void Navigation::Register(NavMeshAgent& agent) {
  if (agent.link_.registered) return;
  agent.link_.registered = true;
  impl_->agents.push_back(&agent);
  impl_->Place(agent, agent.transform().position());
}

void Navigation::Unregister(NavMeshAgent& agent) {
  if (!agent.link_.registered) return;
  impl_->Leave(agent);
  std::erase(impl_->agents, &agent);
  agent.link_.registered = false;
  agent.link_.destination.reset();
}

bool Navigation::SetDestination(NavMeshAgent& agent, Vector3 target) {
  const std::string& name = agent.gameObject().name();
  if (!impl_->crowd) {
    Log::Write(fmt::format("NavMeshAgent '{}': there is no navigation mesh", name));
    return false;
  }
  if (agent.link_.registered) impl_->FollowTransform(agent);
  if (agent.link_.slot < 0) {
    Log::Write(fmt::format("NavMeshAgent '{}': not on the navigation mesh", name));
    return false;
  }
  return impl_->RequestPath(agent, target);
}

bool Navigation::Warp(NavMeshAgent& agent, Vector3 position) {
  float nearest[3];
  if (!agent.link_.registered || !impl_->FindNearest(position, nearest)) return false;
  return impl_->Place(agent, position);
}

void Navigation::SetStopped(NavMeshAgent& agent, bool stopped) {
  agent.link_.stopped = stopped;
  if (!stopped || agent.link_.slot < 0 || !impl_->crowd) return;
  dtCrowdAgent* crowdAgent = impl_->crowd->getEditableAgent(agent.link_.slot);
  for (float* velocity : {crowdAgent->vel, crowdAgent->nvel, crowdAgent->dvel}) {
    std::fill(velocity, velocity + 3, 0.0f);
  }
}

bool Navigation::IsOnNavMesh(const NavMeshAgent& agent) const {
  const dtCrowdAgent* crowdAgent = impl_->CrowdAgent(agent);
  return crowdAgent && crowdAgent->state != DT_CROWDAGENT_STATE_INVALID;
}

bool Navigation::HasPath(const NavMeshAgent& agent) const {
  const dtCrowdAgent* crowdAgent = impl_->CrowdAgent(agent);
  return crowdAgent && crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool Navigation::PathPending(const NavMeshAgent& agent) const {
  const dtCrowdAgent* crowdAgent = impl_->CrowdAgent(agent);
  if (!crowdAgent) return false;
  const unsigned char state = crowdAgent->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float Navigation::RemainingDistance(const NavMeshAgent& agent) const {
  if (!HasPath(agent)) return Mathf::kInfinity;
  const dtCrowdAgent& crowdAgent = *impl_->CrowdAgent(agent);
  if (const std::optional<float> near = DistanceThroughCorners(crowdAgent)) return *near;
  int count = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(
          crowdAgent.npos, crowdAgent.targetPos, crowdAgent.corridor.getPath(),
          crowdAgent.corridor.getPathCount(), impl_->corners.data(), nullptr, nullptr, &count,
          kMaxCorners))) {
    return Mathf::kInfinity;
  }
  float distance = 0;
  for (int i = 1; i < count; ++i) {
    distance +=
        Vector3::Distance(ToVector(&impl_->corners[(i - 1) * 3]), ToVector(&impl_->corners[i * 3]));
  }
  return distance;
}

Vector3 Navigation::Velocity(const NavMeshAgent& agent) const {
  const dtCrowdAgent* crowdAgent = impl_->CrowdAgent(agent);
  return crowdAgent ? ToVector(crowdAgent->vel) : Vector3::Zero();
}

}  // namespace platform

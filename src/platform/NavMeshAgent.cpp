#include "platform/NavMeshAgent.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

bool NavMeshAgent::SetDestination(Vector3 target) {
  return engine().navigation().SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
  return link_.destination.value_or(transform().position());
}

bool NavMeshAgent::Warp(Vector3 position) {
  return engine().navigation().Warp(*this, position);
}

void NavMeshAgent::SetStopped(bool stopped) {
  engine().navigation().SetStopped(*this, stopped);
}

bool NavMeshAgent::isOnNavMesh() const {
  return engine().navigation().IsOnNavMesh(*this);
}

bool NavMeshAgent::hasPath() const {
  return engine().navigation().HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
  return engine().navigation().PathPending(*this);
}

float NavMeshAgent::remainingDistance() const {
  return engine().navigation().RemainingDistance(*this);
}

Vector3 NavMeshAgent::velocity() const {
  return engine().navigation().Velocity(*this);
}

bool NavMeshAgent::HasArrived() const {
  return hasPath() && !pathPending() &&
         remainingDistance() <= std::max(stoppingDistance, kArrivalTolerance);
}

void NavMeshAgent::OnEnable() {
  engine().navigation().Register(*this);
}

void NavMeshAgent::OnDisable() {
  engine().navigation().Unregister(*this);
}

}  // namespace platform

#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>

#include "platform/navigation/Navigation.h"
#include "platform/scene/World.h"

namespace platform {

bool NavMeshAgent::SetDestination(Vector3 target) {
  return Service<Navigation>().SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
  return link_.destination.value_or(transform().position());
}

bool NavMeshAgent::Warp(Vector3 position) {
  return Service<Navigation>().Warp(*this, position);
}

void NavMeshAgent::SetStopped(bool stopped) {
  Service<Navigation>().SetStopped(*this, stopped);
}

bool NavMeshAgent::isOnNavMesh() const {
  return Service<Navigation>().IsOnNavMesh(*this);
}

bool NavMeshAgent::hasPath() const {
  return Service<Navigation>().HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
  return Service<Navigation>().PathPending(*this);
}

float NavMeshAgent::remainingDistance() const {
  return Service<Navigation>().RemainingDistance(*this);
}

Vector3 NavMeshAgent::velocity() const {
  return Service<Navigation>().Velocity(*this);
}

bool NavMeshAgent::HasArrived() const {
  return hasPath() && !pathPending() &&
         remainingDistance() <= std::max(stoppingDistance, kArrivalTolerance);
}

void NavMeshAgent::OnEnable() {
  Service<Navigation>().Register(*this);
}

void NavMeshAgent::OnDisable() {
  Service<Navigation>().Unregister(*this);
}

}  // namespace platform

#include "platform/PhysicsWorld.h"

namespace platform {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchTriggers() {}
void PhysicsWorld::CollectStaticGeometry(TriangleSoup&) const {}

}  // namespace platform

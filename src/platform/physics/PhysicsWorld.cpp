#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "platform/base/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TriggerSink.h"

namespace platform {

namespace {

// Kept in each Bullet object's user index for the pair filter.
enum EntryFlags : int { kTriggerFlag = 1, kMoverFlag = 2, kDynamicFlag = 4 };

constexpr float kBoxMargin = 0.04f;         // Bullet's default, kept inside the box
constexpr float kSleepLinearSpeed = 0.05f;  // metres per second
constexpr float kSleepAngularSpeed = 0.05f;
constexpr float kWorldSlack = 1.0f;  // metres past the world's bounds that a ray still reaches

btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}
Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// Both use the same product and the same rotation of vectors, component for component.
btQuaternion ToBullet(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion FromBullet(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
btTransform ToBullet(ShapePose pose) {
  return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsTrigger(const btCollisionObject* object) {
  return (object->getUserIndex() & kTriggerFlag) != 0;
}

std::int32_t LayerBit(const Collider& collider) {
  return LayerMask::Of(collider.gameObject().layer());
}

bool JoinsBody(const Collider& collider) {
  return !collider.isTrigger() && collider.shape().kind != ColliderShape::Kind::Mesh &&
         !dynamic_cast<const CharacterController*>(&collider);
}

// A pair reaches the narrow phase when its layers meet and it can matter: a dynamic
// body on either side, or a trigger with something that moves.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
      return false;
    }
    const int flags = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex() |
                      static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
    return (flags & kDynamicFlag) || ((flags & kTriggerFlag) && (flags & kMoverFlag));
  }
};

}  // namespace

/// One Bullet object: a standalone collider, or a rigid body with the colliders it carries.
struct PhysicsEntry {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a body
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;  // of a body's compound
  std::unique_ptr<btTriangleMesh> mesh;
  std::vector<Collider*> colliders;  // a body's compound child i is colliders[i]
  std::vector<Collider*> riders;     // a body's triggers and meshes, standalone but attached
  Rigidbody* body = nullptr;
  Transform* transform = nullptr;  // whose pose the object follows
  // The Transform as last synced, to see what game code moved.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  std::int32_t layers = 0;
  std::size_t index = 0;  // in the world's entries

  btRigidBody* rigidBody() const { return static_cast<btRigidBody*>(object.get()); }
  Collider* ColliderAt(int child) const {
    if (colliders.empty()) return nullptr;
    if (body && child >= 0 && static_cast<std::size_t>(child) < colliders.size()) {
      return colliders[child];
    }
    return colliders.front();
  }
  std::int32_t LayerBits() const {
    std::int32_t bits = body ? LayerMask::Of(body->gameObject().layer()) : 0;
    for (const Collider* collider : colliders) bits |= LayerBit(*collider);
    return bits;
  }
};

namespace {

PhysicsEntry* EntryOf(const btCollisionObject* object) {
  return static_cast<PhysicsEntry*>(object->getUserPointer());
}

// The ray's own filter: layers by mask, triggers by the world's setting. A body's
// compound carries the layers of all its colliders, so each hit checks its own.
struct RayFilter {
  std::int32_t layerMask;
  bool hitTriggers;

  bool Admits(const btBroadphaseProxy* proxy) const {
    return (proxy->m_collisionFilterGroup & layerMask) &&
           (hitTriggers ||
            !IsTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
  Collider* HitCollider(const btCollisionWorld::LocalRayResult& result) const {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* collider = EntryOf(result.m_collisionObject)->ColliderAt(child);
    return collider && (LayerBit(*collider) & layerMask) ? collider : nullptr;
  }
};

class NearestRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  NearestRay(const btVector3& from, const btVector3& to, RayFilter filter)
      : ClosestRayResultCallback(from, to), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
    Collider* collider = filter_.HitCollider(result);
    if (!collider) return m_closestHitFraction;
    collider_ = collider;
    return ClosestRayResultCallback::addSingleResult(result, inWorldSpace);
  }
  Collider* collider() const { return collider_; }

 private:
  RayFilter filter_;
  Collider* collider_ = nullptr;
};

struct RayContact {
  Collider* collider;
  float fraction;
  Vector3 normal;
};

// Keeps each collider's nearest hit: a mesh reports every triangle the ray crosses.
class EveryRay : public btCollisionWorld::RayResultCallback {
 public:
  explicit EveryRay(RayFilter filter) : filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
    Collider* collider = filter_.HitCollider(result);
    if (!collider) return m_closestHitFraction;
    m_collisionObject = result.m_collisionObject;  // marks the callback as having hits
    const btVector3 normal =
        inWorldSpace
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Bullet reports all hits on one object before the next, so a collider can
    // only repeat among the contacts of the object being reported.
    if (result.m_collisionObject != currentObject_) {
      currentObject_ = result.m_collisionObject;
      objectStart_ = contacts_.size();
    }
    auto first = contacts_.begin() + static_cast<std::ptrdiff_t>(objectStart_);
    auto same = std::find_if(first, contacts_.end(),
                             [&](const RayContact& c) { return c.collider == collider; });
    if (same == contacts_.end()) {
      contacts_.push_back({collider, result.m_hitFraction, FromBullet(normal)});
    } else if (result.m_hitFraction < same->fraction) {
      *same = {collider, result.m_hitFraction, FromBullet(normal)};
    }
    return m_closestHitFraction;
  }
  const std::vector<RayContact>& contacts() const { return contacts_; }

 private:
  RayFilter filter_;
  std::vector<RayContact> contacts_;
  const btCollisionObject* currentObject_ = nullptr;
  std::size_t objectStart_ = 0;
};

// The controller's sweep: solid colliders its layer meets, never itself, and only
// surfaces that face the motion, so that touching a wall never stops a slide along it.
class CharacterSweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  CharacterSweep(const btCollisionObject* self, std::int32_t layers, std::int32_t meets,
                 const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), direction_((to - from).normalized()) {
    m_collisionFilterGroup = layers;
    m_collisionFilterMask = meets;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self_ && !IsTrigger(object) &&
           ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool inWorldSpace) override {
    const btVector3 normal =
        inWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.dot(direction_) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, inWorldSpace);
  }

 private:
  const btCollisionObject* self_;
  btVector3 direction_;
};

// Ordered by registration serials, so that reports come in the same order every run.
struct TriggerPair {
  Collider* first;  // the lower serial
  Collider* second;
  std::uint64_t firstSerial;
  std::uint64_t secondSerial;

  bool Involves(const Collider* collider) const { return first == collider || second == collider; }
  friend bool operator<(const TriggerPair& a, const TriggerPair& b) {
    return std::tie(a.firstSerial, a.secondSerial) < std::tie(b.firstSerial, b.secondSerial);
  }
  friend bool operator==(const TriggerPair& a, const TriggerPair& b) {
    return a.first == b.first && a.second == b.second;
  }
};

struct TriggerEvent {
  TriggerPair pair;
  bool entered;
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Entries
  PhysicsEntry& AddEntry();
  void RemoveEntry(PhysicsEntry& entry);
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  PhysicsEntry& AddStandalone(Collider& collider, Rigidbody* body);
  void RebuildBody(PhysicsEntry& entry);
  std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, PhysicsEntry& entry);
  void AddToWorld(PhysicsEntry& entry);
  void WakeTouching(const btCollisionObject* object);
  std::int32_t Meets(std::int32_t layers) const;

  // Steps
  void PushStandalone(PhysicsEntry& entry, std::vector<Collider*>& rebuilds);
  void PushBody(PhysicsEntry& entry, float seconds);
  void PullBody(PhysicsEntry& entry);
  void RefreshLayers(PhysicsEntry& entry);
  void FindTriggerContacts();
  static TriggerPair PairOf(Collider* a, Collider* b);
  void ForgetContacts(const Collider& collider);

  // Rays
  bool ClipRay(Vector3 origin, Vector3& direction, float maxDistance, float& length) const;
  static RaycastHit MakeHit(Collider& collider, Vector3 origin, Vector3 direction, float distance,
                            Vector3 normal);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  std::array<std::int32_t, 32> meets;  // row per layer: the layers it meets
  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::vector<TriggerPair> contacts;  // trigger overlaps after the last step, sorted
  std::vector<TriggerEvent> events;   // waiting for DispatchTriggers
  std::uint64_t nextSerial = 1;
};

PhysicsWorld::Impl::Impl() {
  meets.fill(LayerMask::kAllLayers);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Static colliders refresh their bounds only when moved, not every step.
  world.setForceUpdateAllAabbs(false);
  world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::Impl::~Impl() {
  for (const auto& entry : entries) world.removeCollisionObject(entry->object.get());
}

// Entries

PhysicsEntry& PhysicsWorld::Impl::AddEntry() {
  auto entry = std::make_unique<PhysicsEntry>();
  entry->index = entries.size();
  entries.push_back(std::move(entry));
  return *entries.back();
}

void PhysicsWorld::Impl::RemoveEntry(PhysicsEntry& entry) {
  if (entry.object->getBroadphaseHandle()) {
    WakeTouching(entry.object.get());
    world.removeCollisionObject(entry.object.get());
  }
  const std::size_t index = entry.index;
  std::swap(entries[index], entries.back());
  entries[index]->index = index;
  entries.pop_back();
}

// A collider joins the compound of the nearest enabled rigid body above it, unless it
// is a trigger, a mesh or a controller: those stay objects of their own.
void PhysicsWorld::Impl::Attach(Collider& collider) {
  Rigidbody* body = nullptr;
  if (!dynamic_cast<CharacterController*>(&collider)) {
    for (Transform* t = &collider.transform(); t && !body; t = t->parent()) {
      Rigidbody* found = t->gameObject().GetComponent<Rigidbody>();
      if (found && found->link_.registered) body = found;
    }
  }
  collider.link_.attached = body;
  if (body && JoinsBody(collider)) {
    PhysicsEntry& entry = *body->link_.entry;
    entry.colliders.push_back(&collider);
    collider.link_.entry = &entry;
    RebuildBody(entry);
    return;
  }
  collider.link_.entry = &AddStandalone(collider, body);
  if (body) body->link_.entry->riders.push_back(&collider);
}

void PhysicsWorld::Impl::Detach(Collider& collider) {
  PhysicsEntry* entry = std::exchange(collider.link_.entry, nullptr);
  Rigidbody* body = std::exchange(collider.link_.attached, nullptr);
  if (!entry) return;
  if (entry->body) {
    std::erase(entry->colliders, &collider);
    RebuildBody(*entry);
    return;
  }
  if (body && body->link_.entry) std::erase(body->link_.entry->riders, &collider);
  RemoveEntry(*entry);
}

PhysicsEntry& PhysicsWorld::Impl::AddStandalone(Collider& collider, Rigidbody* body) {
  PhysicsEntry& entry = AddEntry();
  entry.colliders = {&collider};
  entry.transform = &collider.transform();
  entry.shape = MakeShape(collider, entry);
  entry.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *entry.object;
  object.setCollisionShape(entry.shape.get());
  object.setUserPointer(&entry);
  const bool controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
  object.setUserIndex((collider.isTrigger() ? kTriggerFlag : 0) |
                      (body || controller ? kMoverFlag : 0));
  if (collider.isTrigger()) {
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    object.setCollisionFlags(controller ? btCollisionObject::CF_KINEMATIC_OBJECT
                                        : btCollisionObject::CF_STATIC_OBJECT);
  }
  // Triggers and controllers stay awake so that they keep seeing resting bodies.
  object.forceActivationState(collider.isTrigger() || controller ? DISABLE_DEACTIVATION
                                                                 : ISLAND_SLEEPING);
  object.setWorldTransform(ToBullet(collider.pose()));
  AddToWorld(entry);
  return entry;
}

void PhysicsWorld::Impl::AddToWorld(PhysicsEntry& entry) {
  const Transform& t = *entry.transform;
  entry.position = t.position();
  entry.rotation = t.rotation();
  entry.scale = t.lossyScale();
  entry.layers = entry.LayerBits();
  if (entry.body) {
    world.addRigidBody(entry.rigidBody(), entry.layers, Meets(entry.layers));
  } else {
    world.addCollisionObject(entry.object.get(), entry.layers, Meets(entry.layers));
  }
}

// A body is re-added whole whenever its colliders or settings change: Bullet reads
// its kind and gravity as it is added.
void PhysicsWorld::Impl::RebuildBody(PhysicsEntry& entry) {
  btRigidBody& body = *entry.rigidBody();
  const Rigidbody& settings = *entry.body;
  if (body.getBroadphaseHandle()) {
    WakeTouching(&body);
    world.removeRigidBody(&body);
  }

  auto compound = std::make_unique<btCompoundShape>();
  std::vector<std::unique_ptr<btCollisionShape>> children;
  const Transform& t = *entry.transform;
  const Quaternion inverse = Quaternion::Inverse(t.rotation());
  for (Collider* collider : entry.colliders) {
    const ShapePose pose = collider->pose();
    const ShapePose local{inverse * (pose.position - t.position()), inverse * pose.rotation};
    children.push_back(MakeShape(*collider, entry));
    compound->addChildShape(ToBullet(local), children.back().get());
  }
  // Placed where its Transform is: game code may have moved it since the last step.
  body.setWorldTransform(btTransform(ToBullet(t.rotation()), ToBullet(t.position())));
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setCollisionShape(compound.get());
  entry.shape = std::move(compound);
  entry.children = std::move(children);

  const bool kinematic = settings.isKinematic();
  btVector3 inertia(0, 0, 0);
  if (!kinematic && !entry.colliders.empty()) {
    entry.shape->calculateLocalInertia(settings.mass(), inertia);
  }
  body.setMassProps(kinematic ? 0 : settings.mass(), inertia);
  body.updateInertiaTensor();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  body.setUserIndex(kMoverFlag | (kinematic ? 0 : kDynamicFlag));
  body.setFlags(settings.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
  body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  AddToWorld(entry);
  if (!settings.useGravity()) body.setGravity(btVector3(0, 0, 0));
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const Collider& collider,
                                                                PhysicsEntry& entry) {
  const ColliderShape shape = collider.shape();
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      // The margin lies inside the box; a thin box needs a thinner one.
      const float thinnest =
          std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
      box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Capsule: {
      const float cylinder = std::max(0.0f, shape.height - 2.0f * shape.radius);
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
      return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
    case ColliderShape::Kind::Mesh:
      break;
  }
  TriangleSoup world;
  AppendTriangles(shape, {Vector3::Zero(), Quaternion::Identity()}, world);
  const std::size_t given = shape.mesh ? shape.mesh->indices.size() / 3 : 0;
  if (world.indices.size() / 3 < given) {
    Log::Write("MeshCollider on " + collider.gameObject().name() + ": " +
               std::to_string(given - world.indices.size() / 3) +
               " triangles with an index out of range skipped");
  }
  if (world.indices.empty()) return std::make_unique<btEmptyShape>();
  entry.mesh = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i < world.indices.size(); i += 3) {
    entry.mesh->addTriangle(ToBullet(world.vertices[world.indices[i]]),
                            ToBullet(world.vertices[world.indices[i + 1]]),
                            ToBullet(world.vertices[world.indices[i + 2]]));
  }
  return std::make_unique<btBvhTriangleMeshShape>(entry.mesh.get(), true);
}

// Bullet lets bodies that rested on a removed object sleep on in mid-air.
void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* object) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (a == object) const_cast<btCollisionObject*>(b)->activate();
    if (b == object) const_cast<btCollisionObject*>(a)->activate();
  }
}

std::int32_t PhysicsWorld::Impl::Meets(std::int32_t layers) const {
  std::int32_t result = 0;
  for (auto bits = static_cast<std::uint32_t>(layers); bits; bits &= bits - 1) {
    result |= meets[std::countr_zero(bits)];
  }
  return result;
}

// Steps

void PhysicsWorld::Impl::PushStandalone(PhysicsEntry& entry, std::vector<Collider*>& rebuilds) {
  const Transform& t = *entry.transform;
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  if (t.lossyScale() != entry.scale) {
    rebuilds.push_back(entry.colliders.front());
    return;
  }
  if (position != entry.position || rotation != entry.rotation) {
    entry.object->setWorldTransform(ToBullet(entry.colliders.front()->pose()));
    world.updateSingleAabb(entry.object.get());
    entry.position = position;
    entry.rotation = rotation;
  }
  RefreshLayers(entry);
}

void PhysicsWorld::Impl::PushBody(PhysicsEntry& entry, float seconds) {
  Rigidbody& settings = *entry.body;
  Rigidbody::Pending pending = std::exchange(settings.pending_, {});
  if (pending.settings) RebuildBody(entry);
  btRigidBody& body = *entry.rigidBody();
  const Transform& t = *entry.transform;
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const bool kinematic = settings.isKinematic();
  if (position != entry.position || rotation != entry.rotation) {
    // A kinematic body keeps where it was this step, so that Bullet sees it move
    // and pushes what it meets; a dynamic one is placed.
    body.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
    if (!kinematic) {
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.activate();
    }
    entry.position = position;
    entry.rotation = rotation;
  }
  RefreshLayers(entry);
  if (kinematic) return;
  if (pending.velocity) {
    body.setLinearVelocity(ToBullet(settings.velocity_));
    body.setAngularVelocity(ToBullet(settings.angularVelocity_));
    body.activate();
  }
  const Rigidbody::Pushes& linear = pending.linear;
  const Rigidbody::Pushes& angular = pending.angular;
  const btVector3 force = ToBullet(linear.force + linear.acceleration * settings.mass());
  const btVector3 torque = ToBullet(angular.force) + body.getInvInertiaTensorWorld().inverse() *
                                                         ToBullet(angular.acceleration);
  const btVector3 impulse = ToBullet(linear.impulse);
  const btVector3 angularImpulse = ToBullet(angular.impulse);
  const btVector3 change = ToBullet(linear.velocityChange);
  const btVector3 angularChange = ToBullet(angular.velocityChange);
  if (!force.isZero() || !torque.isZero() || !impulse.isZero() || !angularImpulse.isZero() ||
      !change.isZero() || !angularChange.isZero()) {
    body.applyCentralForce(force);
    body.applyTorque(torque);
    body.applyCentralImpulse(impulse);
    body.applyTorqueImpulse(angularImpulse);
    body.setLinearVelocity(body.getLinearVelocity() + change);
    body.setAngularVelocity(body.getAngularVelocity() + angularChange);
    body.activate();
  }
  if (body.isActive()) {
    body.setLinearVelocity(body.getLinearVelocity() *
                           std::max(0.0f, 1 - settings.drag() * seconds));
    body.setAngularVelocity(body.getAngularVelocity() *
                            std::max(0.0f, 1 - settings.angularDrag() * seconds));
  }
}

void PhysicsWorld::Impl::PullBody(PhysicsEntry& entry) {
  Rigidbody& settings = *entry.body;
  btRigidBody& body = *entry.rigidBody();
  if (settings.isKinematic() || !body.isActive()) return;
  Transform& t = *entry.transform;
  const btTransform& pose = body.getWorldTransform();
  t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  // Read back, so that the next step sees no move of its own making.
  entry.position = t.position();
  entry.rotation = t.rotation();
  settings.velocity_ = FromBullet(body.getLinearVelocity());
  settings.angularVelocity_ = FromBullet(body.getAngularVelocity());
}

void PhysicsWorld::Impl::RefreshLayers(PhysicsEntry& entry) {
  const std::int32_t layers = entry.LayerBits();
  if (layers == entry.layers) return;
  entry.layers = layers;
  btBroadphaseProxy* proxy = entry.object->getBroadphaseHandle();
  proxy->m_collisionFilterGroup = layers;
  proxy->m_collisionFilterMask = Meets(layers);
  world.refreshBroadphaseProxy(entry.object.get());
}

// A trigger overlaps what a contact point of its manifold lies inside.
void PhysicsWorld::Impl::FindTriggerContacts() {
  std::vector<TriggerPair> found;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (!IsTrigger(a) && !IsTrigger(b)) continue;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > 0) continue;
      Collider* first = EntryOf(a)->ColliderAt(point.m_index0);
      Collider* second = EntryOf(b)->ColliderAt(point.m_index1);
      if (first && second) found.push_back(PairOf(first, second));
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  std::vector<TriggerPair> left, entered;
  std::set_difference(contacts.begin(), contacts.end(), found.begin(), found.end(),
                      std::back_inserter(left));
  std::set_difference(found.begin(), found.end(), contacts.begin(), contacts.end(),
                      std::back_inserter(entered));
  for (const TriggerPair& pair : left) events.push_back({pair, false});
  for (const TriggerPair& pair : entered) events.push_back({pair, true});
  contacts = std::move(found);
}

TriggerPair PhysicsWorld::Impl::PairOf(Collider* a, Collider* b) {
  const std::uint64_t serialA = a->link_.serial, serialB = b->link_.serial;
  return serialA < serialB ? TriggerPair{a, b, serialA, serialB}
                           : TriggerPair{b, a, serialB, serialA};
}

void PhysicsWorld::Impl::ForgetContacts(const Collider& collider) {
  std::erase_if(contacts, [&](const TriggerPair& pair) { return pair.Involves(&collider); });
  // Reports already waiting are blanked, not erased: delivery may be walking them.
  for (TriggerEvent& event : events) {
    if (event.pair.Involves(&collider)) event.pair.first = event.pair.second = nullptr;
  }
}

// Rays

// Bullet needs an end point: an endless ray ends where it leaves the world's bounds,
// which also keeps long rays precise. A ray that misses the bounds hits nothing.
bool PhysicsWorld::Impl::ClipRay(Vector3 origin, Vector3& direction, float maxDistance,
                                 float& length) const {
  if (!IsFinite(origin) || !IsFinite(direction) || !(maxDistance > 0)) return false;
  direction = direction.Normalized();
  if (direction.SqrMagnitude() == 0) return false;
  btVector3 low, high;
  broadphase.getBroadphaseAabb(low, high);
  float enter = 0, exit = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = (&origin.x)[axis], step = (&direction.x)[axis];
    const float min = low[axis] - kWorldSlack, max = high[axis] + kWorldSlack;
    if (step == 0) {
      if (start < min || start > max) return false;
      continue;
    }
    float near = (min - start) / step, far = (max - start) / step;
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    exit = std::min(exit, far);
  }
  if (enter > exit) return false;
  length = exit;
  return true;
}

RaycastHit PhysicsWorld::Impl::MakeHit(Collider& collider, Vector3 origin, Vector3 direction,
                                       float distance, Vector3 normal) {
  RaycastHit hit;
  hit.collider = &collider;
  hit.distance = distance;
  hit.point = origin + direction * distance;
  hit.normal = normal.Normalized();
  hit.rigidbody = collider.link_.attached;
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
  return hit;
}

// The world

PhysicsWorld::PhysicsWorld(TriggerSink& triggers) : triggers_(triggers), impl_(std::make_unique<Impl>()) {
}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
  return FromBullet(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl_->world.setGravity(ToBullet(gravity));
  for (const auto& entry : impl_->entries) {
    if (entry->body) entry->rigidBody()->activate();
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!LayerMask::Of(a) || !LayerMask::Of(b)) {
    Log::Write("IgnoreLayerCollision: layers run from 0 to 31, not " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  auto set = [&](int row, int layer) {
    impl_->meets[row] = ignore ? impl_->meets[row] & ~LayerMask::Of(layer)
                               : impl_->meets[row] | LayerMask::Of(layer);
  };
  set(a, b);
  set(b, a);
  // Pairs already found are not filtered again: every proxy is made anew.
  for (const auto& entry : impl_->entries) {
    btBroadphaseProxy* proxy = entry->object->getBroadphaseHandle();
    proxy->m_collisionFilterMask = impl_->Meets(entry->layers);
    impl_->world.refreshBroadphaseProxy(entry->object.get());
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!LayerMask::Of(a) || !LayerMask::Of(b)) return false;
  return (impl_->meets[a] & LayerMask::Of(b)) == 0;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::int32_t layerMask) const {
  float length = 0;
  if (!impl_->ClipRay(origin, direction, maxDistance, length)) return false;
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * length);
  NearestRay ray(from, to, {layerMask, queriesHitTriggers_});
  impl_->world.rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.collider()) return false;
  hit = Impl::MakeHit(*ray.collider(), origin, direction, ray.m_closestHitFraction * length,
                      FromBullet(ray.m_hitNormalWorld));
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, std::int32_t layerMask) const {
  std::vector<RaycastHit> hits;
  float length = 0;
  if (!impl_->ClipRay(origin, direction, maxDistance, length)) return hits;
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction * length);
  EveryRay ray({layerMask, queriesHitTriggers_});
  impl_->world.rayTest(from, to, ray);
  hits.reserve(ray.contacts().size());
  for (const RayContact& contact : ray.contacts()) {
    hits.push_back(Impl::MakeHit(*contact.collider, origin, direction, contact.fraction * length,
                                 contact.normal));
  }
  // Bullet reports by broadphase order; a sweep handles its hits nearest first.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

void PhysicsWorld::Step(float seconds, const EngineSide&) {
  Impl& impl = *impl_;
  std::vector<Collider*> rebuilds;
  for (std::size_t i = 0; i < impl.entries.size(); ++i) {
    PhysicsEntry& entry = *impl.entries[i];
    if (entry.body) {
      impl.PushBody(entry, seconds);
    } else {
      impl.PushStandalone(entry, rebuilds);
    }
  }
  for (Collider* collider : rebuilds) Rebuild(*collider);
  impl.world.stepSimulation(seconds, 0);
  for (const auto& entry : impl.entries) {
    if (entry->body) impl.PullBody(*entry);
  }
  impl.FindTriggerContacts();
}

void PhysicsWorld::DispatchTriggers(const EngineSide&) {
  // A hook may remove or disable either side; that blanks its pending reports.
  std::vector<TriggerEvent>& events = impl_->events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!events[i].pair.first) continue;
    triggers_.SendTrigger(events[i].pair.first->gameObject(), *events[i].pair.second,
                        events[i].entered);
    if (!events[i].pair.first) continue;
    triggers_.SendTrigger(events[i].pair.second->gameObject(), *events[i].pair.first,
                        events[i].entered);
  }
  events.clear();
}

void PhysicsWorld::CollectStaticGeometry(TriangleSoup& soup) const {
  for (const auto& entry : impl_->entries) {
    if (entry->body && !entry->body->isKinematic()) continue;
    for (const Collider* collider : entry->colliders) {
      const Rigidbody* body = collider->attachedRigidbody();
      if (collider->isTrigger() || dynamic_cast<const CharacterController*>(collider) ||
          (body && !body->isKinematic())) {
        continue;
      }
      AppendTriangles(collider->shape(), collider->pose(), soup);
    }
  }
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
  return impl_->world;
}

// For the components

void PhysicsWorld::Register(Collider& collider) {
  collider.link_.registered = true;
  collider.link_.serial = impl_->nextSerial++;
  impl_->Attach(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (!collider.link_.registered) return;
  collider.link_.registered = false;
  impl_->ForgetContacts(collider);
  impl_->Detach(collider);
}

void PhysicsWorld::Rebuild(Collider& collider) {
  impl_->Detach(collider);
  impl_->Attach(collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
  Impl& impl = *impl_;
  body.link_.registered = true;
  body.link_.serial = impl.nextSerial++;
  PhysicsEntry& entry = impl.AddEntry();
  entry.body = &body;
  entry.transform = &body.transform();
  btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, nullptr);
  info.m_linearDamping = info.m_angularDamping = 0;  // drag is ours: Bullet's caps at 1
  info.m_linearSleepingThreshold = kSleepLinearSpeed;
  info.m_angularSleepingThreshold = kSleepAngularSpeed;
  info.m_startWorldTransform =
      btTransform(ToBullet(entry.transform->rotation()), ToBullet(entry.transform->position()));
  auto rigidBody = std::make_unique<btRigidBody>(info);
  rigidBody->setUserPointer(&entry);
  rigidBody->setLinearVelocity(ToBullet(body.velocity_));
  rigidBody->setAngularVelocity(ToBullet(body.angularVelocity_));
  entry.object = std::move(rigidBody);
  body.link_.entry = &entry;
  body.pending_.settings = body.pending_.velocity = false;
  impl.RebuildBody(entry);
  // Colliders below that were enabled first move onto this body.
  for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (collider->link_.registered) Rebuild(*collider);
  }
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  if (!body.link_.registered) return;
  Impl& impl = *impl_;
  body.link_.registered = false;
  PhysicsEntry* entry = std::exchange(body.link_.entry, nullptr);
  std::vector<Collider*> carried = entry->colliders;
  for (Collider* rider : entry->riders) {
    impl.RemoveEntry(*rider->link_.entry);
    carried.push_back(rider);
  }
  for (Collider* collider : carried) {
    collider->link_.entry = nullptr;
    collider->link_.attached = nullptr;
  }
  impl.RemoveEntry(*entry);
  // What it carried stays where it is, now static or on a body further up.
  for (Collider* collider : carried) impl.Attach(*collider);
}

void PhysicsWorld::CharacterMoved(CharacterController& controller) {
  PhysicsEntry* entry = controller.link_.entry;
  if (!entry) return;
  entry->object->setWorldTransform(ToBullet(controller.pose()));
  impl_->world.updateSingleAabb(entry->object.get());
  entry->position = entry->transform->position();
  entry->rotation = entry->transform->rotation();
}

bool PhysicsWorld::SweepCharacter(const CharacterController& controller, Vector3 from,
                                  Vector3 motion, float& distance, Vector3& normal) const {
  const float length = motion.Magnitude();
  if (!(length > 0)) return false;
  const ColliderShape shape = controller.shape();
  btCapsuleShape capsule(shape.radius, std::max(0.0f, shape.height - 2.0f * shape.radius));
  const btQuaternion rotation = ToBullet(controller.transform().rotation());
  const btTransform start(rotation, ToBullet(from)), end(rotation, ToBullet(from + motion));
  const PhysicsEntry* entry = controller.link_.entry;
  const std::int32_t layers = LayerMask::Of(controller.gameObject().layer());
  CharacterSweep sweep(entry ? entry->object.get() : nullptr, layers, impl_->Meets(layers),
                       start.getOrigin(), end.getOrigin());
  impl_->world.convexSweepTest(&capsule, start, end, sweep);
  if (!sweep.hasHit()) return false;
  distance = sweep.m_closestHitFraction * length;
  normal = FromBullet(sweep.m_hitNormalWorld).Normalized();
  return true;
}

}  // namespace platform

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"

namespace physics_test {

using platform::Vector3;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_TRUE(ApproxEqual(actual, expected, tolerance))
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") want (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

using Reports = std::vector<std::pair<std::string, bool>>;  // other object, entered

/// Records the trigger reports its object receives, by the other collider's object name;
/// the record outlives the probe.
class TriggerProbe : public platform::Cloneable<TriggerProbe> {
 public:
  std::shared_ptr<Reports> reports = std::make_shared<Reports>();

 private:
  void OnTriggerEnter(platform::Collider& other) override {
    reports->emplace_back(other.gameObject().name(), true);
  }
  void OnTriggerExit(platform::Collider& other) override {
    reports->emplace_back(other.gameObject().name(), false);
  }
};

/// A scene of boxes and bodies on a fresh engine.
class PhysicsScene : public testing::Test {
 protected:
  platform::PhysicsWorld& physics() { return test->physics(); }

  platform::GameObject& Object(const std::string& name, Vector3 position, int layer = 0) {
    platform::GameObject& object = test->CreateObject(name);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object;
  }
  platform::BoxCollider& Box(const std::string& name, Vector3 position,
                             Vector3 size = Vector3::One(), int layer = 0) {
    platform::BoxCollider& box =
        Object(name, position, layer).AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  platform::BoxCollider& Trigger(const std::string& name, Vector3 position, Vector3 size) {
    platform::BoxCollider& zone = Box(name, position, size);
    zone.SetIsTrigger(true);
    return zone;
  }
  /// A dynamic box of 1 m, 1 kg.
  platform::Rigidbody& Body(const std::string& name, Vector3 position, bool gravity = true) {
    platform::GameObject& object = Box(name, position).gameObject();
    platform::Rigidbody& body = object.AddComponent<platform::Rigidbody>();
    body.SetUseGravity(gravity);
    return body;
  }
  /// A floor whose top is at y = 0.
  platform::BoxCollider& Floor(int layer = 0) {
    return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}, layer);
  }

  testing_support::TestEngine test;
};

}  // namespace physics_test

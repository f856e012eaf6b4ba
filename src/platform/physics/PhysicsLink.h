#pragma once

#include <cstdint>

namespace platform {

struct PhysicsEntry;
class Rigidbody;

/// A component's place in the physics world. Copies start unlinked, so that a
/// copy made from a template registers on its own.
struct PhysicsLink {
  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) = delete;

  bool registered = false;
  PhysicsEntry* entry = nullptr;  // the Bullet object that carries it
  Rigidbody* attached = nullptr;  // the body it moves with
  std::uint64_t serial = 0;       // registration order, for a stable trigger order
};

}  // namespace platform

#pragma once

#include <span>
#include <vector>

namespace platform {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

/// Where an item sits in its draw list; -1 while it is not listed.
struct DrawSlot {
  int index = -1;
};

/// The enabled items of one kind in active objects, in no set order. Adding and removing
/// are constant time, so a scene of thousands of renderers unloads quickly.
template <class T>
class DrawList {
 public:
  /// Listing an item twice is ignored.
  void Add(T& item, DrawSlot& slot) {
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(items_.size());
    items_.push_back(&item);
    slots_.push_back(&slot);
  }
  void Remove(DrawSlot& slot) {
    if (slot.index < 0) return;
    // The last item takes the freed place.
    items_[slot.index] = items_.back();
    slots_[slot.index] = slots_.back();
    slots_[slot.index]->index = slot.index;
    items_.pop_back();
    slots_.pop_back();
    slot.index = -1;
  }
  std::span<T* const> items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<DrawSlot*> slots_;
};

/// What the drawing service draws: each component lists itself while it is enabled in an
/// active object (OnEnable to OnDisable), so the drawer never walks the whole scene.
class Drawables {
 public:
  DrawList<Camera>& cameras() { return cameras_; }
  DrawList<Light>& lights() { return lights_; }
  DrawList<MeshRenderer>& meshRenderers() { return meshRenderers_; }
  DrawList<SpriteRenderer>& spriteRenderers() { return spriteRenderers_; }
  DrawList<LineRenderer>& lineRenderers() { return lineRenderers_; }
  DrawList<ParticleSystem>& particleSystems() { return particleSystems_; }

 private:
  DrawList<Camera> cameras_;
  DrawList<Light> lights_;
  DrawList<MeshRenderer> meshRenderers_;
  DrawList<SpriteRenderer> spriteRenderers_;
  DrawList<LineRenderer> lineRenderers_;
  DrawList<ParticleSystem> particleSystems_;
};

}  // namespace platform

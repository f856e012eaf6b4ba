#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Matrix4x4.h"
#include "platform/base/Ray.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/render/Drawables.h"
#include "platform/scene/Component.h"
#include "platform/scene/NotCopied.h"

namespace platform {

class World;

/// What a camera fills its viewport with before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A view into the scene from its object's position and rotation. Camera space is the
/// world's handedness moved to the camera: +X right, +Y up, +Z forward. Several cameras draw
/// each frame, lowest depth first, so a rifle camera of higher depth draws over the view.
class Camera : public Cloneable<Camera> {
 public:
  static constexpr float kMinFieldOfView = 0.01f;
  static constexpr float kMaxFieldOfView = 179.0f;
  static constexpr float kMinNearClipPlane = 0.01f;
  /// Every layer.
  static constexpr std::int32_t kEverything = -1;

  // Lookups
  /// The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* Main(World& world);
  /// The enabled cameras in active objects, lowest depth first.
  static std::vector<Camera*> AllCameras(Drawables& drawables);

  // Lens
  /// Vertical, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  /// Clamped to [kMinFieldOfView, kMaxFieldOfView]; a non-finite value is refused with a log line.
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return nearClipPlane_; }
  /// At least kMinNearClipPlane; a non-finite value is refused with a log line.
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return farClipPlane_; }
  /// A non-finite value is refused with a log line. The projection keeps it beyond the near plane.
  void SetFarClipPlane(float distance);

  // What it draws and where
  /// Bit n set: objects on layer n are drawn.
  std::int32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::int32_t mask) { cullingMask_ = mask; }
  /// Layers outside 0 to 31 are never drawn.
  bool DrawsLayer(int layer) const;
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  /// The fill of SolidColor, and what shows where a sky material is missing.
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  /// The viewport as fractions of the screen, from the lower left.
  Rect rect() const { return rect_; }
  /// Clipped to the screen, (0, 0, 1, 1).
  void SetRect(Rect viewport);
  /// The viewport in pixels of the engine's screen.
  Rect pixelRect() const;
  /// Width over height of the viewport.
  float aspect() const;

  // Matrices
  /// Camera space to clip space (left-handed, depth -1 at the near plane to 1 at the far one).
  Matrix4x4 projectionMatrix() const;
  /// World to camera space; the object's scale plays no part.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  // Conversions. Screen points are pixels from the screen's lower left; viewport points are
  // fractions of this camera's viewport. Their z is the distance along the camera's forward
  // axis: negative behind the camera, where x and y come out mirrored.
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  /// screenPoint.z: the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
  /// viewportPoint.z: the distance in front of the camera.
  Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
  Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
  Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
  /// From the near plane through the screen point, with a unit direction.
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  Ray ViewportPointToRay(Vector2 viewportPoint) const;

 private:
  void OnEnable() override;
  void OnDisable() override;

  /// tan of half the vertical field of view.
  float HalfHeightSlope() const;
  /// The camera-space point at that viewport position and forward distance.
  Vector3 ViewportToCameraPoint(Vector3 viewportPoint) const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  std::int32_t cullingMask_ = kEverything;
  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 0.0f};
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  NotCopied<DrawSlot> slot_;
};

}  // namespace platform

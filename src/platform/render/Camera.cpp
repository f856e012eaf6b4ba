#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Screen.h"
#include "platform/render/Drawables.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

// A point in the camera's own plane has no projection; dividing by this instead keeps the
// result finite and on the point's side.
constexpr float kMinProjectedDepth = 1e-6f;
// Keeps a far plane set below the near one from collapsing the depth range.
constexpr float kMinDepthRange = 0.01f;

bool Accept(float value, const char* what) {
  if (std::isfinite(value)) return true;
  Log::Write(std::string("Camera: refused a non-finite ") + what);
  return false;
}

}  // namespace

// Lookups

Camera* Camera::Main(World& world) {
  for (GameObject* object : world.FindObjectsWithTag("MainCamera")) {
    for (Camera* camera : object->GetComponents<Camera>()) {
      if (camera->enabled()) return camera;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras(Drawables& drawables) {
  auto listed = drawables.cameras().items();
  std::vector<Camera*> cameras(listed.begin(), listed.end());
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return cameras;
}

// Lens

void Camera::SetFieldOfView(float degrees) {
  if (Accept(degrees, "field of view")) {
    fieldOfView_ = Mathf::Clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
  }
}

void Camera::SetNearClipPlane(float distance) {
  if (Accept(distance, "near clip plane")) nearClipPlane_ = std::max(distance, kMinNearClipPlane);
}

void Camera::SetFarClipPlane(float distance) {
  if (Accept(distance, "far clip plane")) farClipPlane_ = distance;
}

// What it draws and where

bool Camera::DrawsLayer(int layer) const {
  if (layer < 0 || layer >= GameObject::kLayerCount) return false;
  return (static_cast<std::uint32_t>(cullingMask_) >> layer) & 1u;
}

void Camera::SetRect(Rect viewport) {
  float left = Mathf::Clamp01(viewport.x);
  float bottom = Mathf::Clamp01(viewport.y);
  float right = std::max(left, Mathf::Clamp01(viewport.xMax()));
  float top = std::max(bottom, Mathf::Clamp01(viewport.yMax()));
  rect_ = {left, bottom, right - left, top - bottom};
}

Rect Camera::pixelRect() const {
  auto width = static_cast<float>(Service<Screen>().width());
  auto height = static_cast<float>(Service<Screen>().height());
  return {rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

float Camera::aspect() const {
  Rect pixels = pixelRect();
  // An empty viewport draws nothing; one pixel keeps the lens finite.
  return std::max(pixels.width, 1.0f) / std::max(pixels.height, 1.0f);
}

// Matrices

Matrix4x4 Camera::projectionMatrix() const {
  float farPlane = std::max(farClipPlane_, nearClipPlane_ + kMinDepthRange);
  return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Quaternion unturn = Quaternion::Inverse(transform().rotation());
  return Matrix4x4::TRS(unturn * -transform().position(), unturn, Vector3::One());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::One());
}

// Conversions

float Camera::HalfHeightSlope() const {
  return std::tan(0.5f * fieldOfView_ * Mathf::kDeg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
  Vector3 local = worldToCameraMatrix().MultiplyPoint(worldPoint);
  float divisor = std::abs(local.z) < kMinProjectedDepth ? kMinProjectedDepth : local.z;
  float slopeY = HalfHeightSlope();
  float slopeX = slopeY * aspect();
  return {0.5f + 0.5f * local.x / (divisor * slopeX), 0.5f + 0.5f * local.y / (divisor * slopeY),
          local.z};
}

Vector3 Camera::ViewportToCameraPoint(Vector3 viewportPoint) const {
  float slopeY = HalfHeightSlope();
  float slopeX = slopeY * aspect();
  float distance = viewportPoint.z;
  return {(2.0f * viewportPoint.x - 1.0f) * slopeX * distance,
          (2.0f * viewportPoint.y - 1.0f) * slopeY * distance, distance};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
  return cameraToWorldMatrix().MultiplyPoint(ViewportToCameraPoint(viewportPoint));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const {
  Rect pixels = pixelRect();
  return {pixels.x + viewportPoint.x * pixels.width, pixels.y + viewportPoint.y * pixels.height,
          viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screenPoint) const {
  Rect pixels = pixelRect();
  return {(screenPoint.x - pixels.x) / std::max(pixels.width, 1.0f),
          (screenPoint.y - pixels.y) / std::max(pixels.height, 1.0f), screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(Vector2 viewportPoint) const {
  Vector3 onNearPlane = ViewportToCameraPoint({viewportPoint.x, viewportPoint.y, nearClipPlane_});
  Quaternion rotation = transform().rotation();
  return {transform().position() + rotation * onNearPlane, rotation * onNearPlane.Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
  Vector3 viewport = ScreenToViewportPoint({screenPoint.x, screenPoint.y, 0.0f});
  return ViewportPointToRay({viewport.x, viewport.y});
}

// Listing

void Camera::OnEnable() {
  Service<Drawables>().cameras().Add(*this, slot_.value);
}

void Camera::OnDisable() {
  Service<Drawables>().cameras().Remove(slot_.value);
}

}  // namespace platform

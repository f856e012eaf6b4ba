#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/render/Drawables.h"
#include "platform/scene/World.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  positions_.assign(positions.begin(), positions.end());
}

bool LineRenderer::HasIndex(int index) const {
  if (index >= 0 && index < positionCount()) return true;
  Log::Write("LineRenderer on '" + gameObject().name() + "': no point " + std::to_string(index) +
             " of " + std::to_string(positionCount()));
  return false;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (HasIndex(index)) positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return HasIndex(index) ? positions_[index] : Vector3::Zero();
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return {transform().position(), Vector3::Zero()};
  Bounds box{positions_.front(), Vector3::Zero()};
  for (Vector3 point : positions_) box.Encapsulate(point);
  if (!useWorldSpace) box = box.Transformed(transform().localToWorldMatrix());
  float halfWidth = 0.5f * std::max(std::abs(startWidth), std::abs(endWidth));
  box.extents += Vector3::One() * halfWidth;
  return box;
}

void LineRenderer::OnEnable() {
  Service<Drawables>().lineRenderers().Add(*this, slot_.value);
}

void LineRenderer::OnDisable() {
  Service<Drawables>().lineRenderers().Remove(slot_.value);
}

}  // namespace platform

#pragma once

#include <span>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/render/Drawables.h"
#include "platform/render/Renderer.h"
#include "platform/scene/NotCopied.h"

namespace platform {

/// Draws a connected line through its points, its width and colour blended from start to
/// end. The line faces the camera that draws it.
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  /// Points are world positions; otherwise in the object's own space.
  bool useWorldSpace = true;

  // Points
  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// New points start at the origin; a negative count is taken as 0.
  void SetPositionCount(int count);
  const std::vector<Vector3>& positions() const { return positions_; }
  /// Replaces every point.
  void SetPositions(std::span<const Vector3> positions);
  /// An index outside the points is refused with a log line.
  void SetPosition(int index, Vector3 position);
  /// The origin, with a log line, for an index outside the points.
  Vector3 GetPosition(int index) const;

  /// The world box around the points, widened by half the widest width; an empty box at the
  /// object without points.
  Bounds bounds() const override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  bool HasIndex(int index) const;

  std::vector<Vector3> positions_;
  NotCopied<DrawSlot> slot_;
};

}  // namespace platform

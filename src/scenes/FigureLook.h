#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "scenes/TargetFigurePart.h"

namespace scenes {

/// How a figure shows: its clothes and its skin, on the standing figure and on each of
/// its dead bodies (the same shapes lying where it fell). A gangster wears black and red,
/// a civilian light colours, a runner a bright jacket, so that a player can tell them
/// apart through the scope.
struct FigureLook {
  std::shared_ptr<platform::Material> cloth;
  std::shared_ptr<platform::Material> skin;

  /// The look of a kind; civilians vary with `variant`.
  static FigureLook Of(FigureKind kind, int variant = 0);
  /// Draws the figure and its dead bodies in this look.
  void Dress(const TargetFigurePart& figure) const;
};

}  // namespace scenes

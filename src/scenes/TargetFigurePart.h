#pragma once

#include <array>
#include <string>

#include "platform/base/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/FigurePart.h"
#include "targets/DamageHandler.h"

namespace scenes {

/// What a level's figure is.
enum class FigureKind {
  Enemy,     // tagged "Enemy": head and body receivers, the enemy damage handler
  Wanderer,  // an enemy that walks about: a character controller, "Run" and "Idle" clips
  Civilian,  // civilian receivers and handler: a hit fails the level
  Runner,    // tagged "MainTarget": an enemy with an animator and a navigation agent
             // and its route, both disabled until it starts to run
};

/// A figure a level is built from: the figure part with the receivers of its
/// kind, the damage handler on its root and three dead-body templates
/// (0 for a body kill, 2 for a head kill).
///
///   <name> (handler[, kind's parts]) -- Body, Head as in FigurePart
///   template "<name> Dead<i>" -- Body, Head (posed like the figure's namesakes), Cloth
///
/// Every part sits on the default layer, which every ray of the game sees.
struct TargetFigurePart {
  static constexpr int kDeadBodies = 3;
  static constexpr float kControllerHeight = 1.8f;
  static constexpr float kControllerRadius = 0.3f;

  FigurePart figure;
  targets::DamageHandler* handler = nullptr;
  std::array<platform::GameObject*, kDeadBodies> deadBodies{};
};

TargetFigurePart BuildTargetFigurePart(platform::Scene& scene, FigureKind kind, std::string name,
                                       platform::Vector3 feet);

}  // namespace scenes

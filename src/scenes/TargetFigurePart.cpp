#include "scenes/TargetFigurePart.h"

#include <memory>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/base/LayerMask.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "targets/DamageManager.h"
#include "targets/DamageManagerCivilian.h"
#include "targets/Enemy.h"
#include "targets/Hit_Body.h"
#include "targets/Hit_Civilian.h"
#include "targets/Hit_Head.h"
#include "targets/Nav_Move.h"

namespace scenes {

namespace {

using platform::GameObject;

AddReceiver ReceiversOf(FigureKind kind) {
  if (kind == FigureKind::Civilian) {
    return [](GameObject& part) -> bulletcam::AS_BulletHiter& {
      return part.AddComponent<targets::Hit_Civilian>();
    };
  }
  return [](GameObject& part) -> bulletcam::AS_BulletHiter& {
    if (part.CompareTag("Head")) return part.AddComponent<targets::Hit_Head>();
    return part.AddComponent<targets::Hit_Body>();
  };
}

targets::DamageHandler& AddHandler(GameObject& root, FigureKind kind) {
  if (kind == FigureKind::Civilian) return root.AddComponent<targets::DamageManagerCivilian>();
  return root.AddComponent<targets::DamageManager>();
}

/// A limp copy of the figure's frame: no colliders, nothing a bullet can meet again.
GameObject& DeadBody(platform::Scene& scene, const FigurePart& figure, int index) {
  GameObject& body = scene.CreateTemplate(figure.root->name() + " Dead" + std::to_string(index));
  for (const GameObject* part : {figure.body, figure.head}) {
    GameObject& limb = scene.CreateObject(part->name(), &body.transform());
    limb.transform().SetLocalPosition(part->transform().localPosition());
  }
  // Without a namesake on the figure it keeps the template's pose.
  scene.CreateObject("Cloth", &body.transform());
  return body;
}

void AddWalking(GameObject& root) {
  auto& controller = root.AddComponent<platform::CharacterController>();
  controller.SetHeight(TargetFigurePart::kControllerHeight);
  controller.SetRadius(TargetFigurePart::kControllerRadius);
  controller.SetCenter({0.0f, TargetFigurePart::kControllerHeight / 2, 0.0f});
  // The capsule, wider than the body and over the head, would stop every bullet before
  // the parts that take them: rays pass it by.
  root.SetLayer(platform::LayerMask::kIgnoreRaycastLayer);
  auto& clips = root.AddComponent<platform::Animation>();
  clips.AddClip(std::make_shared<platform::AnimationClip>("Run"), "Run");
  clips.AddClip(std::make_shared<platform::AnimationClip>("Idle"), "Idle");
  root.AddComponent<targets::Enemy>();
}

void AddRunning(GameObject& root) {
  auto& animator = root.AddComponent<platform::Animator>();
  animator.AddBool("Run");
  animator.AddBool("Walk");
  root.AddComponent<platform::NavMeshAgent>().SetEnabled(false);
  root.AddComponent<targets::Nav_Move>().SetEnabled(false);
}

}  // namespace

TargetFigurePart BuildTargetFigurePart(platform::Scene& scene, FigureKind kind, std::string name,
                                       platform::Vector3 feet) {
  TargetFigurePart part;
  part.figure = BuildFigurePart(scene, std::move(name), feet, ReceiversOf(kind));
  GameObject& root = *part.figure.root;
  part.handler = &AddHandler(root, kind);
  for (int i = 0; i < TargetFigurePart::kDeadBodies; ++i) {
    part.deadBodies[i] = &DeadBody(scene, part.figure, i);
    part.handler->deadbody.emplace_back(*part.deadBodies[i]);
  }
  if (kind != FigureKind::Civilian)
    root.SetTag(kind == FigureKind::Runner ? "MainTarget" : "Enemy");
  if (kind == FigureKind::Wanderer) AddWalking(root);
  if (kind == FigureKind::Runner) AddRunning(root);
  return part;
}

}  // namespace scenes

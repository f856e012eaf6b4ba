/*
 * Runs once when a dead body starts: looks up two scene objects by name, reveals the glass, then
 * moves the body under its new parent. Either object may be missing, and its step is then skipped.
 */
#include "targets/DeathPositionController.h"

#include "platform/base/Quaternion.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace targets {

void DeathPositionController::Start() {
  Glass_break = world().Find("GlassBreak");
  Parent_obj = world().Find("DeadManParent");
  RevealGlass();
  MoveUnderParent();
}

void DeathPositionController::RevealGlass() {
  if (!Glass_break) return;
  if (auto* drawing = Glass_break->GetComponent<platform::Renderer>()) drawing->SetEnabled(true);
  // Content may leave the glass without its broken pieces.
  if (Glass_break->transform().childCount() == 0) return;
  Glass_break->transform().GetChild(0)->gameObject().SetActive(true);
}

void DeathPositionController::MoveUnderParent() {
  if (!Parent_obj) return;
  platform::Transform& own = transform();
  // Parenting comes first, because the local values below are measured from the new parent.
  own.SetParent(&Parent_obj->transform());
  own.SetLocalScale({1.0f, 1.0f, 1.0f});
  own.SetLocalPosition({0.0f, 0.0f, 0.0f});
  own.SetLocalRotation(platform::Quaternion::Identity());
}

}  // namespace targets

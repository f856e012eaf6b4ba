#include "scenes/DemoMarksman.h"

#include <fmt/format.h>

#include <limits>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Overlay.h"

namespace scenes {

using platform::ComponentOperations;

namespace {

// Living figures; a dead one is swapped for an untagged body.
constexpr const char* kStandingTag = "Enemy";

}  // namespace

const ComponentOperations& DemoMarksman::Operations() const {
  static const ComponentOperations table{{ComponentOperations::Op("Aim", &DemoMarksman::Aim),
                                          ComponentOperations::Op("Pull", &DemoMarksman::Pull)},
                                         &Component::Operations()};
  return table;
}

void DemoMarksman::Start() {
  platform::Log::Write("Range open");
  CallLater("Aim", secondsBetweenShots);
}

void DemoMarksman::Aim() {
  if (playerHasRifle_ || !gun || !look) return;
  target_ = NearestStanding();
  if (!target_) {
    platform::Log::Write(fmt::format("Range cleared with {} shots in {:.1f} s", shots_,
                                     world().time().realtimeSinceStartup()));
    world().Quit();
    return;
  }
  look->AimAt(MarksmanRules::AimPoint(*target_));
  CallLater("Pull", settleSeconds);
}

void DemoMarksman::Pull() {
  if (playerHasRifle_ || !gun || !target_) return;
  // A bolt still cycling: try again shortly.
  if (!MarksmanRules::CanFire(*gun)) {
    CallLater("Pull", settleSeconds);
    return;
  }
  ++shots_;
  const float distance =
      platform::Vector3::Distance(target_->transform().position(), look->transform().position());
  platform::Log::Write(fmt::format("Shot {} at {} ({:.1f} m)", shots_, target_->name(), distance));
  gun->Shoot();
  waitingForShow_ = true;
}

void DemoMarksman::Update() {
  if (scopeHud && gun && gun->NormalCamera) scopeHud->SetActive(gun->NormalCamera->enabled());
  if (PlayerTookTheRifle()) {
    PlayerControls();
    return;
  }
  if (waitingForShow_ && gun && MarksmanRules::ScopeViewBack(*gun)) {
    waitingForShow_ = false;
    CallLater("Aim", secondsBetweenShots);
  }
}

bool DemoMarksman::PlayerTookTheRifle() {
  if (playerHasRifle_) return true;
  const platform::Input& input = Service<platform::Input>();
  if (!input.GetButtonDown("Fire1") && !input.GetButtonDown("Fire2")) return false;
  playerHasRifle_ = true;
  CancelCalls();
  platform::Log::Write("The player takes the rifle");
  return true;
}

void DemoMarksman::PlayerControls() {
  if (!gun) return;
  const platform::Input& input = Service<platform::Input>();
  if (input.GetButton("Fire1")) gun->Shoot();
  // The zoom button steps through the scope's zoom and back out.
  if (input.GetButtonDown("Fire2") && zoom)
    zoom->SetValue(zoom->value() >= zoom->maxValue() ? 0.0f : zoom->value() + 1.0f);
  if (input.GetKeyDown("r")) gun->Reload();
}

void DemoMarksman::OnGUI() {
  platform::Overlay& overlay = Service<platform::Overlay>();
  platform::GuiStyle style;
  style.fontSize = 20;
  style.alignment = platform::TextAnchor::LowerLeft;
  const std::string text = playerHasRifle_
                               ? "Your rifle: left button fires, right button zooms"
                               : fmt::format("Shots {}  (click to take the rifle)", shots_);
  overlay.Label({24, static_cast<float>(overlay.screenHeight()) - 48, 700, 32}, text, style);
}

platform::GameObject* DemoMarksman::NearestStanding() const {
  platform::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (platform::GameObject* candidate : world().FindObjectsWithTag(kStandingTag)) {
    const float distance =
        platform::Vector3::Distance(candidate->transform().position(), transform().position());
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

}  // namespace scenes

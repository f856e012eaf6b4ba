#include "scenes/DemoMarksman.h"

#include <fmt/format.h>

#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Overlay.h"
#include "scenes/DemoBullet.h"
#include "scenes/SoundSynth.h"

namespace scenes {

using platform::ComponentOperations;

const ComponentOperations& DemoMarksman::Operations() const {
  static const ComponentOperations table{ComponentOperations::Op("Fire", &DemoMarksman::Fire)};
  return table;
}

void DemoMarksman::Start() {
  platform::Log::Write("Range open");
  CallLater("Fire", secondsBetweenShots);
}

void DemoMarksman::OnGUI() {
  platform::Overlay& overlay = Service<platform::Overlay>();
  platform::GuiStyle style;
  style.fontSize = 20;
  style.alignment = platform::TextAnchor::LowerLeft;
  overlay.Label({24, static_cast<float>(overlay.screenHeight()) - 48, 300, 32},
                fmt::format("Shots {}", shots_), style);
}

void DemoMarksman::Fire() {
  platform::GameObject* target = NearestTarget();
  if (!target) {
    platform::Log::Write(fmt::format("Range cleared with {} shots in {:.1f} s", shots_,
                                     world().time().realtimeSinceStartup()));
    world().Quit();
    return;
  }
  if (!bulletTemplate) return;
  ++shots_;
  const platform::Vector3 from = transform().position();
  const platform::Vector3 aim = target->transform().position() - from;
  platform::GameObject& bullet =
      world().Instantiate(*bulletTemplate, from, platform::Quaternion::LookRotation(aim));
  auto* flight = bullet.GetComponent<DemoBullet>();
  flight->target = &target->transform();
  flight->shooter = this;
  flight->SetEnabled(true);
  world().RemoveAfter(bullet, flight->lifetime);
  platform::Log::Write(
      fmt::format("Shot {} at {} ({:.1f} m)", shots_, target->name(), aim.Magnitude()));
  SetTimeScale(slowMotionScale);
  if (auto* voice = gameObject().GetComponent<platform::AudioSource>()) {
    voice->PlayOneShot(Shot());
  }
}

std::shared_ptr<const platform::AudioClip> DemoMarksman::Shot() {
  static const std::shared_ptr<const platform::AudioClip> shot = scenes::SoundSynth::Shot();
  return shot;
}

void DemoMarksman::ShotLanded() {
  SetTimeScale(1);
  CallLater("Fire", secondsBetweenShots);
}

platform::GameObject* DemoMarksman::NearestTarget() const {
  platform::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (platform::GameObject* candidate : world().FindObjectsWithTag("Target")) {
    const float distance =
        platform::Vector3::Distance(candidate->transform().position(), transform().position());
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

void DemoMarksman::SetTimeScale(float scale) {
  // The step follows the scale so that physics keeps 50 steps per real second.
  world().time().SetTimeScale(scale);
  world().time().SetFixedDeltaTime(scale * 0.02f);
}

}  // namespace scenes

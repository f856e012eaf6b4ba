#include "scenes/DemoMarksman.h"

#include <fmt/format.h>

#include <limits>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Overlay.h"
#include "platform/SoundSynth.h"
#include "scenes/DemoBullet.h"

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
  platform::Overlay& overlay = engine().overlay();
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
                                     engine().time().realtimeSinceStartup()));
    engine().Quit();
    return;
  }
  if (!bulletTemplate) return;
  ++shots_;
  const platform::Vector3 from = transform().position();
  const platform::Vector3 aim = target->transform().position() - from;
  platform::GameObject& bullet =
      engine().Instantiate(*bulletTemplate, from, platform::Quaternion::LookRotation(aim));
  auto* flight = bullet.GetComponent<DemoBullet>();
  flight->target = &target->transform();
  flight->shooter = this;
  flight->SetEnabled(true);
  engine().RemoveAfter(bullet, flight->lifetime);
  platform::Log::Write(
      fmt::format("Shot {} at {} ({:.1f} m)", shots_, target->name(), aim.Magnitude()));
  SetTimeScale(slowMotionScale);
  if (auto* voice = gameObject().GetComponent<platform::AudioSource>()) {
    voice->PlayOneShot(Shot());
  }
}

std::shared_ptr<const platform::AudioClip> DemoMarksman::Shot() {
  static const std::shared_ptr<const platform::AudioClip> shot = platform::SoundSynth::Shot();
  return shot;
}

void DemoMarksman::ShotLanded() {
  SetTimeScale(1);
  CallLater("Fire", secondsBetweenShots);
}

platform::GameObject* DemoMarksman::NearestTarget() const {
  platform::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (platform::GameObject* candidate : engine().FindObjectsWithTag("Target")) {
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
  engine().time().SetTimeScale(scale);
  engine().time().SetFixedDeltaTime(scale * 0.02f);
}

}  // namespace scenes

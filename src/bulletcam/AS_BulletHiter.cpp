/*
 * Leaves a timed decay mark where a bullet lands, and builds a temporary object to play a hit
 * sound. OnHit does nothing unless a mark template is set.
 */
#include "bulletcam/AS_BulletHiter.h"

#include "bulletcam/AS_Bullet.h"
#include "bulletcam/AS_SoundOnHit.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"

namespace bulletcam {

using platform::Quaternion;
using platform::Vector3;

void AS_BulletHiter::Awake() {
  if (!RootObject) RootObject = transform().root().gameObject();
}

void AS_BulletHiter::OnHit(const platform::RaycastHit& hit, AS_Bullet& bullet) {
  if (!DecayFX) return;
  platform::GameObject& mark = world().Instantiate(*DecayFX, hit.point, Quaternion::Identity());
  // On a level path along (0, 0, 1) this gives (0, -0.2, 1), about 11 degrees downward.
  const Vector3 facing = bullet.transform().forward() - Vector3::Up() * kDecayDip;
  if (facing.SqrMagnitude() > 0.0f) mark.transform().SetRotation(Quaternion::LookRotation(facing));
  world().RemoveAfter(mark, DecayDuration);
}

void AS_BulletHiter::AddAudio(Vector3 point) {
  platform::GameObject& sound = world().CreateObject("HitSound");
  sound.transform().SetPosition(point);
  // AS_SoundOnHit picks the clip and plays it in its Start, so the source must not start by
  // itself.
  sound.AddComponent<platform::AudioSource>().SetPlayOnAwake(false);
  sound.AddComponent<AS_SoundOnHit>().Sounds = Sounds;
  world().RemoveAfter(sound, kSoundLife);
}

}  // namespace bulletcam

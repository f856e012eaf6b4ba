#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bulletcam/bulletRayHit.h"
#include "core/TimeManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Color.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/NotCopied.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "weapon/FirstPersonLook.h"

namespace platform {
class Animation;
}

namespace weapon {

/// The player's rifle: its firing cycle (shot, cooldown, bolt, reload), its
/// ammunition, its zoom and scope, its sway, and the launch of the bullet.
class Gun : public platform::Cloneable<Gun, bulletcam::bulletRayHit> {
 public:
  /// The values of `gunState`.
  enum : std::int32_t { Ready = 0, Cooldown = 1, Bolting = 2, ReloadRequested = 3, Reloading = 4 };

  /// The rifle that set it last, before its first frame.
  static inline platform::Ref<Gun> instance;
  /// Detach the follow camera from the bullet now; set by the bullet's rays.
  static inline bool camDetachChk = false;

  /// Normalised time of the bolt clip at which the new cartridge is chambered.
  static constexpr float kBoltDone = 0.9f;
  /// Normalised time of the reload clip at which the magazine is refilled.
  static constexpr float kReloadDone = 0.8f;
  /// Game seconds between a plain shot and the start of its bullet's flight.
  static constexpr float kPlainFlightDelay = 0.1f;
  /// Look sensitivity per degree of zoomed field of view, over `MouseSensitive`.
  static constexpr float kZoomSensitivityPerDegree = 0.16f / 10.0f;
  /// The colour of an aim mark that rests on a target.
  static constexpr platform::Color kTargetAimColor = platform::Color::Green();

  // The camera show of a followed shot, in game seconds and time scales.
  static constexpr float kSeatDelay = 0.0455f;
  static constexpr float kLookAtBulletSeconds = 0.01f;
  static constexpr float kSeatSeconds = 0.005f;
  static constexpr float kSeatedWait = 0.01f;
  static constexpr float kReleasedWait = 0.01f;
  static constexpr float kFirstPartSeconds = 0.025f;
  static constexpr float kPartSwitchWait = 0.00999f;
  static constexpr float kFlightScale = 0.01f;
  static constexpr float kAfterShowScale = 0.2f;
  static constexpr float kSlowMotionSeconds = 400.0f;
  static constexpr float kTrackSeconds = 0.1f;

  // Scene-set fields, in declaration order
  bool Active = true;
  platform::Ref<platform::GameObject> Bullets;  // template
  platform::Ref<platform::GameObject> Shell;    // template
  platform::Ref<platform::Transform> ShellSpawn;
  platform::Ref<platform::Camera> NormalCamera;
  float FireRate = 0.2f;
  float KickPower = 10.0f;
  std::vector<float> ZoomFOVLists;
  std::int32_t IndexZoom = 0;
  platform::Vector2 Offset;
  float CooldownTime = 0.8f;
  float BoltTime = 0.35f;
  bool HideGunWhileZooming = true;
  std::shared_ptr<const platform::AudioClip> SoundGunFire;
  std::shared_ptr<const platform::AudioClip> SoundBoltEnd;
  std::shared_ptr<const platform::AudioClip> SoundBoltStart;
  std::shared_ptr<const platform::AudioClip> SoundReloadStart;
  std::shared_ptr<const platform::AudioClip> SoundReloadEnd;
  float MouseSensitive = 1.0f;
  bool Zooming = false;
  bool SemiAuto = false;
  bool InfinityAmmo = true;
  std::int32_t BulletNum = 1;
  std::int32_t Spread = 0;
  std::int32_t Clip = 30;
  std::int32_t ClipSize = 30;
  std::int32_t AmmoIn = 1;
  std::int32_t AmmoPack = 90;
  float MouseSensitiveZoom = 0.5f;
  bool boltout = false;
  float timefire = 0.0f;
  std::int32_t gunState = Ready;
  platform::Ref<platform::AudioSource> audiosource;
  float fovTemp = 60.0f;  // the engine camera's own default until a view camera is known
  float cooldowntime = 0.0f;
  platform::Quaternion rotationTemp;
  platform::Vector3 positionTemp;
  std::string IdlePose = "Idle";
  std::string ShootPose = "Shoot";
  std::string ReloadPose = "Reload";
  std::string BoltPose = "Bolt";
  platform::Ref<FirstPersonLook> FPSmotor;
  platform::Ref<platform::Image> crossHairOwnUse;
  platform::Ref<platform::Image> simpleAim;
  platform::Ref<platform::Slider> mainSlider;
  platform::Ref<platform::Camera> followCam;
  platform::Ref<platform::Camera> gunCam;
  platform::Vector3 offSet2;
  platform::Ref<platform::GameObject> bullet;
  platform::Ref<platform::GameObject> firstGun;
  std::vector<platform::Ref<platform::GameObject>> gunHideParts;
  platform::Ref<core::TimeManager> time;
  bool tempChk = false;
  platform::Ref<platform::Transform> followInitialPosition;
  platform::Ref<platform::ParticleSystem> fireGlow;

  const platform::ComponentOperations& Operations() const override;

  // Activation and ammunition
  /// Selects or puts away the rifle: unzoomed, step 0, 1 unit below its rest.
  void SetActive(bool active);
  /// From Ready only: gives up the magazine and the chambered cartridge and asks for a reload.
  void Reload();

  // Zoom
  /// The zoom slider's value-changed handler: zoom step, scope overlay, aim mark and label.
  void sliderValue();
  /// One zoom step in (plus >= 1) or out (plus <= 0) within the list; active rifle only.
  void ZoomDelta(std::int32_t plus);
  /// Steps through the zoom list and back to unzoomed.
  void ZoomToggle();
  /// Flips `Zooming`.
  void Zoom();
  /// Moves the aim adjustment that turns every later shot.
  void OffsetAdjust(float x, float y);

  // Firing
  /// One trigger pull.
  void Shoot();
  /// Starts the flight of the oldest launched bullet still waiting for it.
  void bulletOn();
  /// The camera show of a followed shot: seats the follow camera on the
  /// bullet, releases it, slows time and switches between its parts.
  platform::Routine GunParts();
  /// The follow camera goes home under the view camera.
  void CamReset();
  /// A launched bullet is being removed: the follow camera must outlive it,
  /// and the show ends when it was the current bullet.
  void BulletDestroyed(const platform::GameObject& dying);

 private:
  // Hooks, in the order they fire. They take the place of the probes' own,
  // and run at the default order, after the time manager's recovery.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

  /// Keeps the pose the scene gave the rifle as its rest pose, once.
  void KeepRestPose();

  // Per frame
  void RestoreNormalTime();
  void ShowGunViewWhenUnzoomed();
  void RunCycle(platform::Animation& animation);
  void FollowZoom();
  void EaseFieldOfView();
  void FollowTimeScaleWithPitch();

  // The cycle
  void WhenReady(platform::Animation& animation);
  void WhenBolting(platform::Animation& animation);
  void WhenReloadRequested(platform::Animation& animation);
  void WhenReloading(platform::Animation& animation);
  void StartClip(platform::Animation& animation, const std::string& pose);
  void ReturnToIdle(platform::Animation& animation);
  void FinishBolt(platform::Animation& animation);
  void Refill();
  void EjectShell();
  void RollView(platform::Vector3 roll, float kick);
  void PlaySound(const std::shared_ptr<const platform::AudioClip>& clip);

  // The shot
  void Fire();
  void LaunchBullet();
  platform::Vector3 AimDirection(platform::Vector3 forward);
  void FollowShot(platform::GameObject& launched);
  void StartFlightLater(platform::GameObject& launched);
  void TakeCartridge();

  // The camera show
  void SeatFollowCamera(platform::GameObject& flying);
  void ReleaseBullet(platform::GameObject& flying);
  void AnimateFirstPart(platform::GameObject& flying);
  void SwitchBulletParts(platform::GameObject& flying);
  void FollowBehind(platform::GameObject& flying);
  void EndCameraShow();
  void RequestSlowMotion(float scale);
  static constexpr bool kFirstFollower = true;
  static constexpr bool kSecondFollower = false;
  void SetFollowerEnabled(bool first, bool enabled);

  // After each frame
  void DetachFollowCamera();
  void ReturnToScopeView();
  void TrackBullet();

  // Sway
  void SwayPosition(float step);
  void SwayRotation(float step);

  std::int32_t lastZoomStep() const { return static_cast<std::int32_t>(ZoomFOVLists.size()) - 1; }

  // Bullets launched by plain shots whose flight has not started yet, oldest first.
  platform::NotCopied<std::deque<platform::Ref<platform::GameObject>>> waitingFlights_;
  // Copied with the rest pose, so that a copy of a lowered rifle keeps the real one.
  bool restPoseKept_ = false;
};

}  // namespace weapon

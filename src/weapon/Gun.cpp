#include "weapon/Gun.h"

#include <algorithm>
#include <cmath>

#include "bulletcam/AS_Bullet.h"
#include "bulletcam/SmoothFollow1.h"
#include "bulletcam/SmoothFollow2.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/follow.h"
#include "core/EntryAt.h"
#include "core/SceneRefs.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TweenSystem.h"
#include "platform/base/Log.h"
#include "platform/base/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "play/Ui_Dialogs.h"

namespace weapon {

using platform::Animation;
using platform::AnimationState;
using platform::ComponentOperations;
using platform::GameObject;
using platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

namespace {

// The bolt action tilts a zoomed view as the bolt goes back, then as the shell flies.
constexpr Vector3 kBoltStartRoll{0.0f, 0.0f, 20.0f};
constexpr float kBoltStartKick = 0.2f;
constexpr Vector3 kShellRoll{0.0f, 0.0f, -5.0f};
constexpr float kShellKick = 0.1f;

constexpr float kClipFade = 0.5f;
constexpr float kIdleFade = 0.3f;

constexpr float kShellPush = 2.0f;
constexpr float kShellSpin = 10.0f;
constexpr float kShellLife = 5.0f;

// One unit of aim adjustment or spread turns a shot by about 0.057 degrees.
constexpr float kAimUnit = 0.001f;

constexpr float kFieldOfViewEase = 0.1f;
constexpr float kLowestPitch = 0.5f;

// Sway: the faster the player moves, the quicker and wider the rifle bobs.
struct Bob {
  float frequency;
  float amplitude;
};

Bob BobAt(float speed) {
  if (speed > 2.0f) return {1.4f, 0.2f};
  if (speed < 1.0f) return {0.0f, 0.05f};
  return {1.0f, 0.1f};
}

constexpr float kMaxSwaySpeed = 10.0f;
constexpr float kLeanPerStrafe = 7.0f;
constexpr float kPositionFollow = 4.0f;
constexpr float kRotationFollow = 3.0f;

void SetShown(const platform::Ref<platform::Image>& image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

// A named part of the bullet template; missing content is logged, not fatal.
platform::Transform* ChildNamed(const GameObject& flying, std::string_view name) {
  platform::Transform* child = flying.transform().Find(name);
  if (!child)
    platform::Log::Write("Bullet '" + flying.name() + "' has no child '" + std::string(name) + "'");
  return child;
}

void SetChildAnimatorEnabled(const GameObject& flying, std::size_t index) {
  const platform::Transform* child = flying.transform().GetChild(index);
  if (!child) return;
  if (auto* animator = child->gameObject().GetComponent<platform::Animator>())
    animator->SetEnabled(true);
}

std::string ZoomLabel(float sliderValue) {
  // Rounded half away from zero, as the label's "0" format does.
  return std::to_string(std::lround(sliderValue * 5.0f)) + "X";
}

}  // namespace

const ComponentOperations& Gun::Operations() const {
  static const ComponentOperations table{{ComponentOperations::Op("bulletOn", &Gun::bulletOn),
                                          ComponentOperations::Op("GunParts", &Gun::GunParts)},
                                         &bulletcam::bulletRayHit::Operations()};
  return table;
}

// Activation and ammunition

void Gun::SetActive(bool active) {
  KeepRestPose();
  Active = active;
  gameObject().SetActive(active);
  Zooming = false;
  IndexZoom = 0;
  transform().SetLocalPosition(positionTemp - Vector3::Up());
  if (NormalCamera) NormalCamera->SetFieldOfView(fovTemp);
}

void Gun::Reload() {
  if (gunState != Ready) return;
  AmmoIn = 0;
  Clip = 0;
  gunState = ReloadRequested;
}

// Zoom

void Gun::sliderValue() {
  if (!mainSlider) return;
  const float value = mainSlider->value();
  if (IndexZoom <= lastZoomStep()) IndexZoom = static_cast<std::int32_t>(value);
  if (value > 0.0f) {
    // Reported here, once per slider change: the easing that reads the step runs every frame.
    core::EntryAt(ZoomFOVLists, IndexZoom, "ZoomFOVLists");
    SetShown(crossHairOwnUse, true);
    Zooming = true;
    SetShown(simpleAim, false);
  } else if (value == 0.0f) {
    Zooming = false;
    SetShown(simpleAim, true);
    SetShown(crossHairOwnUse, false);
  }
  if (play::Ui_Dialogs::instance)
    core::SetText(play::Ui_Dialogs::instance->ZoomText, ZoomLabel(value));
}

void Gun::ZoomDelta(std::int32_t plus) {
  if (!Active) return;
  if (plus >= 1 && IndexZoom < lastZoomStep()) ++IndexZoom;
  if (plus <= 0 && IndexZoom > 0) --IndexZoom;
}

void Gun::ZoomToggle() {
  Zooming = true;
  if (IndexZoom < lastZoomStep()) {
    ++IndexZoom;
    return;
  }
  Zooming = false;
  IndexZoom = 0;
}

void Gun::Zoom() {
  Zooming = !Zooming;
}

void Gun::OffsetAdjust(float x, float y) {
  Offset += {x, y};
}

// Firing

void Gun::Shoot() {
  if (!Active) return;
  if (!(world().time().time() > timefire + FireRate)) return;
  if (gunState != Ready) return;
  if (AmmoIn >= 1) Fire();
  if (Clip < 1) gunState = ReloadRequested;
}

void Gun::bulletOn() {
  // Each plain shot's call starts the flight of its own bullet, so that every
  // bullet of a several-bullet shot flies, not only the last.
  auto& waiting = waitingFlights_.value;
  if (waiting.empty()) return;
  const platform::Ref<GameObject> next = waiting.front();
  waiting.pop_front();
  if (!next) return;
  if (auto* flight = next->GetComponent<bulletcam::AS_Bullet>()) flight->SetEnabled(true);
}

platform::Routine Gun::GunParts() {
  // The show films the bullet it started with; once that bullet is gone the
  // remaining steps are skipped, but the last one always runs so that the
  // scope view comes back whole.
  struct Step {
    void (Gun::*act)(GameObject& flying);
    float wait;
  };
  static constexpr Step kSteps[] = {
      {&Gun::SeatFollowCamera, kSeatedWait},       {&Gun::ReleaseBullet, kReleasedWait},
      {&Gun::AnimateFirstPart, kFirstPartSeconds}, {&Gun::SwitchBulletParts, kPartSwitchWait},
      {&Gun::FollowBehind, kPartSwitchWait},
  };
  const platform::Ref<GameObject> shown = bullet;
  co_await platform::WaitSeconds(kSeatDelay);
  for (const Step& step : kSteps) {
    if (!shown) break;
    (this->*step.act)(*shown);
    co_await platform::WaitSeconds(step.wait);
  }
  EndCameraShow();
}

void Gun::CamReset() {
  if (!followCam || !NormalCamera) return;
  platform::Transform& camera = followCam->transform();
  camera.SetParent(&NormalCamera->transform());
  if (followInitialPosition) {
    camera.SetPositionAndRotation(followInitialPosition->position(),
                                  followInitialPosition->rotation());
  }
}

void Gun::BulletDestroyed(const GameObject& dying) {
  // An unloading scene takes the camera with it; moving it out would leave
  // it behind in a dead scene.
  if (dying.scene().isUnloading()) return;
  const bool riding = followCam && followCam->transform().IsChildOf(dying.transform());
  const bool current = bullet.Get() == &dying;
  if (!riding && !current) return;
  if (followCam) followCam->transform().SetParent(nullptr);
  CamReset();
  // An older plain shot's bullet must not cut the followed shot short.
  if (!current) return;
  bulletcam::follow::followChk = false;
  tempChk = false;
}

void Gun::Fire() {
  if (FPSmotor) FPSmotor->kick = KickPower;
  PlaySound(SoundGunFire);
  for (std::int32_t i = 0; i < BulletNum; ++i) {
    if (Bullets) LaunchBullet();
  }
  boltout = false;
  if (auto* animation = gameObject().GetComponent<Animation>()) {
    animation->Stop();
    animation->Play(ShootPose, platform::PlayMode::StopAll);
  }
  timefire = world().time().time();
  cooldowntime = timefire;
  TakeCartridge();
}

void Gun::LaunchBullet() {
  bulletcam::follow::followChk = simpleAim && simpleAim->color == kTargetAimColor;
  if (!NormalCamera) return;
  const platform::Transform& view = NormalCamera->transform();
  // The screen's centre at depth 0 is the camera's own position.
  GameObject& launched = world().Instantiate(*Bullets, view.position(), view.rotation());
  bullet = launched;
  launched.transform().SetRotation(Quaternion::LookRotation(AimDirection(view.forward())));
  if (bulletcam::follow::followChk) {
    FollowShot(launched);
    return;
  }
  StartFlightLater(launched);
}

void Gun::StartFlightLater(GameObject& launched) {
  waitingFlights_.value.push_back(launched);
  CallLater("bulletOn", kPlainFlightDelay);
}

Vector3 Gun::AimDirection(Vector3 forward) {
  platform::Random& random = world().random();
  const int r1 = random.Range(-Spread, Spread);
  const int r2 = random.Range(-Spread, Spread);
  const int r3 = random.Range(-Spread, Spread);
  const Vector3 turn{Offset.x + static_cast<float>(r1), Offset.y + static_cast<float>(r2),
                     static_cast<float>(r3)};
  return forward + turn * kAimUnit;
}

void Gun::FollowShot(GameObject& launched) {
  if (followCam) {
    if (followInitialPosition)
      followCam->transform().SetRotation(followInitialPosition->rotation());
    followCam->SetEnabled(true);
  }
  if (fireGlow) fireGlow->Play();
  // A disabled view means a camera show still runs: it is not started twice,
  // and this bullet flies as a plain shot's would instead of hanging unflown.
  if (!NormalCamera->enabled()) {
    StartFlightLater(launched);
    return;
  }
  NormalCamera->SetEnabled(false);
  if (gunCam) gunCam->SetEnabled(false);
  core::SetActive(firstGun, true);
  core::SetActiveAll(gunHideParts, false);
  SetShown(crossHairOwnUse, false);
  StartRoutine("GunParts");
}

void Gun::TakeCartridge() {
  if (!SemiAuto) {
    gunState = Cooldown;
    AmmoIn -= 1;
    return;
  }
  EjectShell();
  if (Clip < 1) {
    // Nothing left to chamber: an empty rifle must not fire again.
    AmmoIn = 0;
    gunState = ReloadRequested;
    return;
  }
  AmmoIn = 1;
  Clip -= 1;
}

// The camera show

void Gun::SeatFollowCamera(GameObject& flying) {
  if (!followCam) return;
  auto& tweens = Service<platform::TweenSystem>();
  platform::Transform& camera = followCam->transform();
  tweens.LookAt(camera, flying.transform().position(), kLookAtBulletSeconds);
  camera.SetParent(&flying.transform());
  if (platform::Transform* seat = ChildNamed(flying, "point"))
    tweens.MoveTo(camera, seat->position(), kSeatSeconds);
}

void Gun::ReleaseBullet(GameObject& flying) {
  if (auto* flight = flying.GetComponent<bulletcam::AS_Bullet>()) flight->SetEnabled(true);
  RequestSlowMotion(kFlightScale);
  SetFollowerEnabled(kFirstFollower, true);
}

void Gun::AnimateFirstPart(GameObject& flying) {
  SetChildAnimatorEnabled(flying, 0);
}

void Gun::SwitchBulletParts(GameObject& flying) {
  if (platform::Transform* first = flying.transform().GetChild(0))
    first->gameObject().SetActive(false);
  SetChildAnimatorEnabled(flying, 1);
  SetFollowerEnabled(kFirstFollower, false);
}

void Gun::FollowBehind(GameObject& flying) {
  if (!flying.transform().Find("Behind2")) return;
  platform::Log::Write("FOundssss");
  SetFollowerEnabled(kSecondFollower, true);
  if (platform::Transform* second = flying.transform().GetChild(1))
    second->gameObject().SetActive(false);
}

void Gun::EndCameraShow() {
  RequestSlowMotion(kAfterShowScale);
  if (fireGlow) fireGlow->Stop();
  core::SetActive(firstGun, false);
  core::SetActiveAll(gunHideParts, true);
}

void Gun::RequestSlowMotion(float scale) {
  bulletcam::bulletDetector::RequestSlowMotion(scale, kSlowMotionSeconds);
}

void Gun::SetFollowerEnabled(bool first, bool enabled) {
  if (!followCam) return;
  const GameObject& camera = followCam->gameObject();
  platform::Component* follower =
      first ? static_cast<platform::Component*>(camera.GetComponent<bulletcam::SmoothFollow1>())
            : camera.GetComponent<bulletcam::SmoothFollow2>();
  if (follower) follower->SetEnabled(enabled);
}

// After each frame

void Gun::DetachFollowCamera() {
  if (!bullet || !camDetachChk) return;
  if (followCam) followCam->transform().SetParent(nullptr);
  camDetachChk = false;
}

void Gun::ReturnToScopeView() {
  if (NormalCamera && !NormalCamera->enabled()) {
    NormalCamera->SetEnabled(true);
    if (gunCam) gunCam->SetEnabled(true);
    // The shot hid the scope; a zoomed view comes back through it.
    SetShown(crossHairOwnUse, Zooming);
  }
  if (followCam) followCam->SetEnabled(false);
}

void Gun::TrackBullet() {
  if (!followCam) return;
  if (platform::Transform* seat = ChildNamed(*bullet, "point2"))
    Service<platform::TweenSystem>().MoveTo(followCam->transform(), seat->position(),
                                            kTrackSeconds);
}

// Hooks

void Gun::Awake() {
  KeepRestPose();
  // The sway raises the rifle from here into view.
  transform().SetLocalPosition(positionTemp - Vector3::Up());
}

void Gun::KeepRestPose() {
  // A holder puts away a rifle that starts inactive before its first
  // activation; the lowered pose must not become the rest pose.
  if (restPoseKept_) return;
  restPoseKept_ = true;
  rotationTemp = transform().localRotation();
  positionTemp = transform().localPosition();
}

void Gun::Start() {
  instance = this;
  if (auto* animation = gameObject().GetComponent<Animation>()) {
    animation->cullingType = platform::AnimationCullingType::AlwaysAnimate;
  }
  FPSmotor = transform().root().gameObject().GetComponentInChildren<FirstPersonLook>();
  Zooming = false;
  if (auto* source = gameObject().GetComponent<platform::AudioSource>()) audiosource = source;
  if (NormalCamera) fovTemp = NormalCamera->fieldOfView();
  if (AmmoIn > 1) AmmoIn = 1;
}

void Gun::LateUpdate() {
  DetachFollowCamera();
  if (!bulletcam::follow::followChk || !bullet) {
    ReturnToScopeView();
    return;
  }
  if (tempChk) TrackBullet();
}

void Gun::FixedUpdate() {
  if (!Active || !FPSmotor) return;
  const float step = world().time().fixedDeltaTime();
  SwayPosition(step);
  SwayRotation(step);
}

void Gun::Update() {
  RestoreNormalTime();
  if (!Zooming && mainSlider) mainSlider->SetValue(0.0f);
  ShowGunViewWhenUnzoomed();
  auto* animation = gameObject().GetComponent<Animation>();
  if (!animation || !Active) return;
  RunCycle(*animation);
  FollowZoom();
  EaseFieldOfView();
  FollowTimeScaleWithPitch();
}

// Per frame

void Gun::RestoreNormalTime() {
  const float scale = world().time().timeScale();
  // Scale 0 is a pause or a result panel holding the game still.
  if (bullet || scale == 1.0f || scale == 0.0f || !time) return;
  time->DoSlowotion(1.0f, 1.0f);
}

void Gun::ShowGunViewWhenUnzoomed() {
  if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled()) {
    FPSmotor->ShowGunView(!Zooming);
  }
}

void Gun::RunCycle(Animation& animation) {
  switch (gunState) {
    case Ready:
      WhenReady(animation);
      break;
    case Cooldown:
      if (world().time().time() >= cooldowntime + CooldownTime) gunState = Ready;
      break;
    case Bolting:
      WhenBolting(animation);
      break;
    case ReloadRequested:
      WhenReloadRequested(animation);
      break;
    case Reloading:
      WhenReloading(animation);
      break;
    default:
      break;
  }
}

void Gun::FollowZoom() {
  if (!FPSmotor) return;
  const float sensitivity = Zooming ? MouseSensitiveZoom : MouseSensitive;
  FPSmotor->sensitivityX = sensitivity;
  FPSmotor->sensitivityY = sensitivity;
  FPSmotor->noise = Zooming;
}

void Gun::EaseFieldOfView() {
  float goal = fovTemp;
  if (Zooming) {
    if (IndexZoom < 0 || IndexZoom > lastZoomStep()) return;
    goal = ZoomFOVLists[static_cast<std::size_t>(IndexZoom)];
    MouseSensitiveZoom = MouseSensitive * kZoomSensitivityPerDegree * goal;
  }
  if (NormalCamera) {
    const float fieldOfView = NormalCamera->fieldOfView();
    NormalCamera->SetFieldOfView(Mathf::LerpUnclamped(fieldOfView, goal, kFieldOfViewEase));
  }
}

void Gun::FollowTimeScaleWithPitch() {
  if (audiosource) audiosource->SetPitch(std::max(world().time().timeScale(), kLowestPitch));
}

// The cycle

void Gun::WhenReady(Animation& animation) {
  if (AmmoIn > 0) return;
  if (Clip <= 0) {
    gunState = ReloadRequested;
    return;
  }
  StartClip(animation, BoltPose);
  gunState = Bolting;
  RollView(kBoltStartRoll, kBoltStartKick);
  PlaySound(SoundBoltStart);
  Clip -= 1;
}

void Gun::WhenBolting(Animation& animation) {
  const AnimationState* bolt = animation.State(BoltPose);
  // Without its clip the bolt would never end and the rifle never fire again.
  if (!bolt) {
    FinishBolt(animation);
    return;
  }
  animation.Play();
  const float progress = bolt->normalizedTime();
  if (progress > BoltTime && Shell && ShellSpawn && !boltout) {
    EjectShell();
    boltout = true;
    RollView(kShellRoll, kShellKick);
  }
  if (progress > kBoltDone) FinishBolt(animation);
}

void Gun::WhenReloadRequested(Animation& animation) {
  if (!animation.GetClip(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
    gunState = Ready;
    return;
  }
  StartClip(animation, ReloadPose);
  gunState = Reloading;
  Zooming = false;
  PlaySound(SoundReloadStart);
}

void Gun::WhenReloading(Animation& animation) {
  const auto reloadClip = animation.GetClip(ReloadPose);
  if (!reloadClip) {
    gunState = Ready;
    return;
  }
  if (!animation.clip || animation.clip->name() != reloadClip->name())
    StartClip(animation, ReloadPose);
  if (animation.State(ReloadPose)->normalizedTime() <= kReloadDone) return;
  gunState = Ready;
  Refill();
  if (Clip < 1) return;
  ReturnToIdle(animation);
  PlaySound(SoundReloadEnd);
}

void Gun::StartClip(Animation& animation, const std::string& pose) {
  animation.clip = animation.GetClip(pose);
  animation.CrossFade(pose, kClipFade, platform::PlayMode::StopAll);
}

void Gun::ReturnToIdle(Animation& animation) {
  animation.CrossFade(IdlePose, kIdleFade, platform::PlayMode::StopSameLayer);
}

void Gun::FinishBolt(Animation& animation) {
  gunState = Ready;
  AmmoIn = 1;
  ReturnToIdle(animation);
  PlaySound(SoundBoltEnd);
}

void Gun::Refill() {
  if (InfinityAmmo) {
    Clip = ClipSize;
  } else if (AmmoPack >= ClipSize) {
    Clip = ClipSize;
    AmmoPack -= ClipSize;
  } else {
    Clip = AmmoPack;
    AmmoPack = 0;
  }
}

void Gun::EjectShell() {
  if (!Shell || !ShellSpawn) return;
  GameObject& shell = world().Instantiate(*Shell, ShellSpawn->position(), ShellSpawn->rotation());
  if (auto* body = shell.GetComponent<platform::Rigidbody>()) {
    body->AddForce(ShellSpawn->right() * kShellPush);
    body->AddTorque(world().random().RotationUniform().EulerAngles() * kShellSpin);
  }
  world().RemoveAfter(shell, kShellLife);
}

void Gun::RollView(Vector3 roll, float kick) {
  // The bolt's tilt and kick show only through the scope.
  if (!FPSmotor || !Zooming) return;
  FPSmotor->rollOffset = roll;
  FPSmotor->kick = kick;
}

void Gun::PlaySound(const std::shared_ptr<const platform::AudioClip>& clip) {
  if (clip && audiosource) audiosource->PlayOneShot(clip);
}

// Sway

void Gun::SwayPosition(float step) {
  const float speed = Mathf::Clamp(FPSmotor->velocity.Magnitude() * 0.5f, 0.0f, kMaxSwaySpeed);
  const Bob bob = BobAt(speed);
  const float t = world().time().time();
  const Vector3 bobbing{bob.amplitude * 0.2f * std::sin(bob.frequency * t * 5.0f),
                        bob.amplitude * 0.3f * std::cos(bob.frequency * t * 10.0f), 0.0f};
  transform().SetLocalPosition(
      Vector3::Lerp(transform().localPosition(), positionTemp + bobbing, step * kPositionFollow));
}

void Gun::SwayRotation(float step) {
  // The rifle lags behind the view's turn and leans into a strafe.
  const Vector3 turn = FPSmotor->rotationDif;
  const Vector3 goal =
      rotationTemp.EulerAngles() + Vector3{turn.x, turn.y, FPSmotor->direction.x * kLeanPerStrafe};
  transform().SetLocalRotation(Quaternion::Slerp(transform().localRotation(),
                                                 Quaternion::Euler(goal), step * kRotationFollow));
}

}  // namespace weapon

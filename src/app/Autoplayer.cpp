#include "app/Autoplayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "bulletcam/AS_Bullet.h"
#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/camRAy.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "levels/Game_OBjectives_Handler.h"
#include "platform/base/Log.h"
#include "platform/base/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "play/Ui_Manager.h"
#include "scenes/MarksmanRules.h"
#include "targets/Hit_Civilian.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"

namespace app {

namespace {

using platform::GameObject;
using platform::Vector3;

// Degrees off the head within which the aim counts as on it.
constexpr float kOnTarget = 0.05f;
constexpr int kFramesAfterTap = 3;
// The key the rifle's holder reads as holding the breath.
constexpr const char* kHoldBreath = "left shift";

bool Standing(const GameObject* figure) {
  return figure && figure->activeInHierarchy() &&
         (figure->CompareTag("Enemy") || figure->CompareTag("MainTarget"));
}

bool Within(const GameObject& object, const GameObject& ancestor) {
  return &object == &ancestor || object.transform().IsChildOf(ancestor.transform());
}

// The figure a collider belongs to: the nearest ancestor-or-self tagged as a target.
// The objective the tracker is on, or null past the last or without a record.
const levels::Objective* CurrentObjective() {
  const auto* objectives = levels::Game_OBjectives_Handler::instance.Get();
  if (!objectives) return nullptr;
  const auto& records = objectives->AllObjectives;
  const auto level = static_cast<std::size_t>(objectives->currentLevel);
  if (objectives->currentLevel < 0 || level >= records.size()) return nullptr;
  const auto& chain = records[level].All;
  const auto index = static_cast<std::size_t>(objectives->Progress);
  return objectives->Progress >= 0 && index < chain.size() ? &chain[index] : nullptr;
}

bool PartOf(const platform::Collider& collider, const GameObject& figure) {
  return Within(collider.gameObject(), figure);
}

}  // namespace

Autoplayer::Autoplayer(platform::Engine& engine, LevelRange range, std::ostream& out,
                       std::function<void()> onDone)
    : engine_(engine), range_(range), out_(out), onDone_(std::move(onDone)), level_(range.first) {
}

std::shared_ptr<Autoplayer> Autoplayer::Attach(platform::Engine& engine, LevelRange range,
                                               std::ostream& out) {
  auto player = std::make_shared<Autoplayer>(engine, range, out, [&engine] { engine.Quit(); });
  engine.input().AddFeeder(
      [player](platform::Input& input, const platform::Time& time) { (*player)(input, time); });
  return player;
}

int Autoplayer::exitCode() const {
  const bool all = finished_ && std::ranges::all_of(results_, &LevelResult::cleared) &&
                   static_cast<int>(results_.size()) == range_.last - range_.first + 1;
  return all ? 0 : 1;
}

void Autoplayer::operator()(platform::Input& input, const platform::Time& time) {
  LiftPresses(input);
  if (finished_) return;
  if (engine_.activeScene().name() != scene_) {
    scene_ = engine_.activeScene().name();
    platform::Log::Write("Autoplay: in the scene " + scene_);
  }
  if (restFrames_ > 0) {
    --restFrames_;
    return;
  }
  if (play::Ui_Manager::instance && engine_.activeScene().name() == kGameplayScene) {
    LevelStep(input, time);
  } else {
    MenuStep(input, time);
  }
}

// Consent, then the main menu's level selection: mission, level, start.
void Autoplayer::MenuStep(platform::Input& input, const platform::Time& time) {
  inLevel_ = false;
  leaving_ = false;
  if (waitingSince_ == 0) waitingSince_ = time.realtimeAsDouble();
  const int mission = level_ / 10;
  const std::string levelButton = fmt::format("Level{}", level_);
  const std::string missionButton = fmt::format("Mission{}", mission);
  bool moved = Tap(input, "TickBtn") || Tap(input, "ConsentOkBtn");
  if (!moved && levelChosen_) moved = Tap(input, "Start");
  if (!moved && !levelChosen_ && (moved = Tap(input, levelButton))) levelChosen_ = true;
  if (!moved && !levelChosen_ && !Tappable(levelButton) && engine_.Find(levelButton)) {
    // Shown but locked: the stored progress has not reached it.
    EndLevel(false, "locked: the stored progress has not reached it", time);
    return;
  }
  if (!moved && !levelChosen_ && !engine_.Find(levelButton) && !Tappable(missionButton) &&
      engine_.Find(missionButton)) {
    EndLevel(false, fmt::format("locked: mission {} is not open in the stored progress", mission),
             time);
    return;
  }
  if (!moved && !levelChosen_ && !engine_.Find(levelButton)) {
    moved = Tap(input, missionButton) || Tap(input, "BackMissions") || Tap(input, "Playbtn");
  }
  if (moved) waitingSince_ = time.realtimeAsDouble();
  if (time.realtimeAsDouble() - waitingSince_ > kMenuSeconds) {
    EndLevel(false, fmt::format("stuck in the scene '{}'", engine_.activeScene().name()), time);
    Finish();
  }
}

void Autoplayer::LevelStep(platform::Input& input, const platform::Time& time) {
  levelChosen_ = false;
  waitingSince_ = 0;
  if (leaving_ || restarting_) {
    // Back to the menu, from whichever panel shows, to pick the next level there, or to
    // the pause panel's restart; the scope picture covers the pause button, so the rifle
    // zooms out first.
    input.SetKey(kHoldBreath, false);
    const weapon::Gun* gun = weapon::Gun::instance.Get();
    if (restarting_ && Tap(input, "RestartBtn")) {
      restarting_ = false;
      return;
    }
    if (leaving_ &&
        (Tap(input, "FailedMainBtn") || Tap(input, "SuccessMainBtn") || Tap(input, "MainBtn")))
      return;
    if (gun && gun->Zooming) {
      Press(input, "Fire2");
      restFrames_ = kFramesAfterTap;
    } else {
      Tap(input, "PauseBtn");
    }
    return;
  }
  if (Tappable("NextBtn")) {
    if (inLevel_) EndLevel(true, "", time);
    if (!finished_ && !leaving_) Tap(input, "NextBtn");
    return;
  }
  if (Tappable("RetryBtn")) {
    const play::Ui_Manager& manager = *play::Ui_Manager::instance;
    const std::string reason = manager.failedText ? manager.failedText->text : "no reason shown";
    inLevel_ = false;
    if (attempts_ < kAttempts) {
      platform::Log::Write(fmt::format("Autoplay: level {} failed ({}), retrying", level_, reason));
      Tap(input, "RetryBtn");
      return;
    }
    EndLevel(false, reason, time);
    return;
  }
  // Whatever stands between the player and the level.
  if (Tap(input, "LaterBtn") || Tap(input, "CloseCardBtn") || Tap(input, "TutorialOkBtn")) return;
  // Tapped once per attempt: the button may stay on screen while the level runs.
  if (!inLevel_) {
    if (Tappable("PlayButton") && StartAttempt(time)) Tap(input, "PlayButton");
    return;
  }
  if (time.realtimeAsDouble() - attemptStart_ > kAttemptSeconds) {
    GiveUpAttempt(fmt::format("not won after {:.0f} s", kAttemptSeconds), time);
    return;
  }
  ShootStep(input, time);
}

bool Autoplayer::StartAttempt(const platform::Time& time) {
  if (core::GlobalScripts::CurrLevelIndex != level_) {
    platform::Log::Write(fmt::format("Autoplay: the game opened level {} for level {}",
                                     core::GlobalScripts::CurrLevelIndex, level_));
    leaving_ = true;
    return false;
  }
  ++attempts_;
  inLevel_ = true;
  current_ = LevelResult{};
  current_.level = level_;
  current_.attempts = attempts_;
  attemptStart_ = time.realtimeAsDouble();
  gameStart_ = time.timeAsDouble();
  aim_ = Aim::Choose;
  target_ = {};
  passedBy_.clear();
  rounds_ = 0;
  return true;
}

void Autoplayer::EndLevel(bool cleared, std::string reason, const platform::Time& time) {
  current_.level = level_;
  current_.cleared = cleared;
  current_.reason = std::move(reason);
  if (inLevel_) current_.seconds = time.timeAsDouble() - gameStart_;
  current_.cash = engine_.settings().GetInt(core::ProgressKeys::cashin);
  const LevelResult& done = results_.emplace_back(current_);
  if (done.cleared) {
    out_ << fmt::format(
        "level {}: cleared, {} shots, {} head, {} body, {:.1f} s, cash {}, attempt {}\n",
        done.level, done.shots, done.head, done.body, done.seconds, done.cash, done.attempts);
  } else {
    out_ << fmt::format("level {}: failed: {}\n", done.level, done.reason);
  }
  out_.flush();
  current_ = LevelResult{};
  attempts_ = 0;
  restarting_ = false;
  // A win moves on with the next button; anything else goes back to the menu.
  leaving_ = !cleared && play::Ui_Manager::instance;
  inLevel_ = false;
  levelChosen_ = false;
  waitingSince_ = 0;
  if (++level_ > range_.last) Finish();
}

void Autoplayer::Finish() {
  if (finished_) return;
  finished_ = true;
  int cleared = 0;
  int shots = 0;
  int head = 0;
  int body = 0;
  double seconds = 0;
  for (const LevelResult& result : results_) {
    cleared += result.cleared;
    shots += result.shots;
    head += result.head;
    body += result.body;
    seconds += result.seconds;
  }
  const int asked = range_.last - range_.first + 1;
  out_ << fmt::format(
      "total: {} of {} levels cleared, {} shots, {} head, {} body, {:.1f} s, cash {}\n", cleared,
      asked, shots, head, body, seconds, engine_.settings().GetInt(core::ProgressKeys::cashin));
  out_.flush();
  if (onDone_) onDone_();
}

// One target at a time: turn onto its head, zoom, hold the breath, pull once the label
// reads the head, then let the bullet camera hand the view back before the next.
void Autoplayer::ShootStep(platform::Input& input, const platform::Time& time) {
  weapon::Gun* gun = weapon::Gun::instance.Get();
  if (!gun) return;
  const double now = time.realtimeAsDouble();
  switch (aim_) {
    case Aim::Choose:
      if (GameObject* next = NextTarget()) {
        if (target_.Get() != next) misses_ = 0;
        target_ = *next;
        track_.clear();
        beacon_ = !Standing(next);
        aimStart_ = now;
        aim_ = Aim::Turn;
      } else if (!passedBy_.empty() && rounds_ < kRounds) {
        // Walkers may have come into view since.
        ++rounds_;
        passedBy_.clear();
      } else if (!passedBy_.empty()) {
        // What is left cannot be shot: waiting would not win the level.
        GiveUpAttempt(lastTrouble_, time);
      }
      return;
    case Aim::Turn: {
      if (!Live(target_.Get())) {
        aim_ = Aim::Choose;
        return;
      }
      input.SetKey(kHoldBreath, true);
      if (gun->Active && !gun->Zooming) Press(input, "Fire2");
      // A miss on the head, far out, is mostly a walker that changed its mind in the
      // bullet's flight: the body is twice as wide.
      const Vector3 body = scenes::MarksmanRules::AimPoint(*target_, "Body");
      const bool bodyAim = !beacon_ && misses_ > 0 && WayClear(*target_, body);
      const Vector3 point = bodyAim ? body : scenes::MarksmanRules::AimPoint(*target_);
      // The root, not the head, for the velocity: the head sways with the pose.
      if (!beacon_) Track(target_->transform().position(), time.timeAsDouble());
      const std::optional<Vector3> velocity =
          beacon_ ? std::optional<Vector3>(Vector3::Zero()) : SteadyVelocity();
      const bool moving = velocity && velocity->Magnitude() > kMovingSpeed;
      std::string part;
      float off = 0;
      std::optional<scenes::MarksmanRules::Lead> lead;
      if (moving) {
        // The label reads where the target is, not where the bullet will meet it: a led shot
        // is confirmed by a clear way to the meeting point instead.
        lead = Lead(*gun, point, *velocity, time.deltaTime());
        off = Steer(input, lead->aim);
        if (WayClear(*target_, lead->meet)) part = bodyAim ? "BODY" : "HEAD";
      } else {
        off = Steer(input, point);
        // Still turning or just started: no shot until its motion is known.
        if (velocity)
          part = beacon_ ? (RayMeets(*target_) ? "MARKER" : "") : PartUnderMark(*target_);
      }
      const bool headTime = now - aimStart_ < kHeadSeconds;
      // Far out a head is a few hundredths of a degree wide: the tolerance is a width there.
      float tolerance = AimTolerance(*gun, lead ? lead->meet : point);
      const bool good =
          part == "HEAD" || part == "MARKER" || ((bodyAim || !headTime) && part == "BODY");
      if (!moving && !headTime) tolerance *= 5;
      // The pull is read a frame later: a view that moves apart from the aim by more than
      // the slack in a frame would carry the bullet off the mark. Tracking a led target
      // turns the view with the aim, which is steady.
      const bool steady = Slip(lead ? lead->aim : point) < tolerance * 0.5f;
      if (good && steady && off < tolerance && gun->Zooming &&
          scenes::MarksmanRules::CanFire(*gun)) {
        firedAt_ = part;
        ++current_.shots;
        platform::Log::Write(fmt::format(
            "Autoplay: shot {} at {}'s {} ({:.0f} m{})", current_.shots, target_->name(), part,
            Vector3::Distance(gun->transform().position(), target_->transform().position()),
            lead ? fmt::format(", led {:.2f} m for {:.2f} s", Vector3::Distance(point, lead->meet),
                               lead->seconds)
                 : ""));
        Press(input, "Fire1");
        firedTime_ = now;
        aim_ = Aim::Fired;
      } else if (now - aimStart_ > kAimSeconds) {
        PassBy(fmt::format("no clear shot at {} ({} m away): the mark rests on {}", target_->name(),
                           static_cast<int>(Vector3::Distance(gun->transform().position(),
                                                              target_->transform().position())),
                           WhatTheMarkRestsOn()));
        aim_ = Aim::Choose;
      }
      return;
    }
    case Aim::Fired:
      input.SetLookTarget(std::nullopt);
      if (!scenes::MarksmanRules::ScopeViewBack(*gun)) {
        if (now - firedTime_ > kShowSeconds) {
          EndLevel(false,
                   fmt::format("the bullet camera kept the view {:.0f} s after shot {} at {}",
                               kShowSeconds, current_.shots, target_ ? target_->name() : "?"),
                   time);
        }
        return;
      }
      if (TargetDown()) {
        if (!beacon_) ++(firedAt_ == "HEAD" ? current_.head : current_.body);
      } else {
        platform::Log::Write(fmt::format("Autoplay: {} still stands after the shot, {:.1f} s on",
                                         target_->name(), now - aimStart_));
        if (++misses_ >= kMissesPerTarget)
          PassBy(fmt::format("{} still stands after {} shots on its {}", target_->name(), misses_,
                             firedAt_));
      }
      input.SetKey(kHoldBreath, false);
      restUntil_ = time.timeAsDouble() + scenes::MarksmanRules::kSecondsBetweenShots;
      aim_ = Aim::Rest;
      return;
    case Aim::Rest:
      if (time.timeAsDouble() >= restUntil_) aim_ = Aim::Choose;
      return;
  }
}

void Autoplayer::GiveUpAttempt(std::string reason, const platform::Time& time) {
  if (attempts_ >= kAttempts) {
    EndLevel(false, std::move(reason), time);
    return;
  }
  platform::Log::Write(fmt::format("Autoplay: level {} given up ({}), restarting", level_, reason));
  inLevel_ = false;
  restarting_ = true;
  aim_ = Aim::Choose;
}

void Autoplayer::PassBy(std::string why) {
  platform::Log::Write("Autoplay: " + why);
  passedBy_.push_back(target_);
  lastTrouble_ = std::move(why);
}

void Autoplayer::Track(Vector3 position, double gameTime) {
  // A paused game adds nothing to learn the velocity from.
  if (!track_.empty() && gameTime <= track_.back().time) return;
  track_.push_back({gameTime, position});
  const auto stale = std::ranges::find_if(
      track_, [&](const Sample& sample) { return gameTime - sample.time <= kTrackSeconds; });
  track_.erase(track_.begin(), stale);
}

std::optional<Vector3> Autoplayer::SteadyVelocity() const {
  constexpr std::size_t kFewest = 3;
  if (track_.size() < kFewest) return std::nullopt;
  const Sample& first = track_.front();
  const Sample& middle = track_[track_.size() / 2];
  const Sample& last = track_.back();
  // The track must span most of its length: a fresh one tells too little.
  if (last.time - first.time < kTrackSeconds * 0.75) return std::nullopt;
  const auto over = [](const Sample& from, const Sample& to) {
    return (to.position - from.position) * static_cast<float>(1.0 / (to.time - from.time));
  };
  const Vector3 early = over(first, middle);
  const Vector3 late = over(middle, last);
  if (Vector3::Distance(early, late) > kSteadyTolerance) return std::nullopt;
  return over(first, last);
}

scenes::MarksmanRules::Lead Autoplayer::Lead(const weapon::Gun& gun, Vector3 head, Vector3 velocity,
                                             float frameSeconds) const {
  const auto* flight = gun.Bullets ? gun.Bullets->GetComponent<bulletcam::AS_Bullet>() : nullptr;
  const auto* body = gun.Bullets ? gun.Bullets->GetComponent<platform::Rigidbody>() : nullptr;
  const Vector3 gravity =
      body && body->useGravity() ? engine_.physics().gravity() : Vector3::Zero();
  // A mark on a target makes a followed shot, whose bullet leaves after the camera is seated;
  // a plain shot's leaves later. The pull itself is read the next frame.
  const bool followed = gun.simpleAim && gun.simpleAim->color == weapon::Gun::kTargetAimColor;
  const float delay = frameSeconds + (followed ? weapon::Gun::kSeatDelay + weapon::Gun::kSeatedWait
                                               : weapon::Gun::kPlainFlightDelay);
  const platform::Transform& view =
      gun.NormalCamera ? gun.NormalCamera->transform() : gun.transform();
  return scenes::MarksmanRules::LeadPoint(view.position(), head, velocity,
                                          flight ? flight->MuzzleVelocity : 0.0f, delay, gravity);
}

bool Autoplayer::WayClear(const GameObject& target, Vector3 meet) const {
  const bulletcam::camRAy* aim = engine_.FindObjectOfType<bulletcam::camRAy>();
  if (!aim) return false;
  const Vector3 from = aim->transform().position();
  const Vector3 toMeet = meet - from;
  // Within a body's width of the meeting point a wall or a passer-by would take the bullet.
  constexpr float kNearMeet = 1.0f;
  constexpr float kBeyond = 30.0f;
  const float reach = toMeet.Magnitude();
  for (const platform::RaycastHit& hit : engine_.physics().RaycastAll(
           from, toMeet.Normalized(), reach + kBeyond, bulletcam::camRAy::ignoreWalkThru)) {
    if (!hit.collider) continue;
    const GameObject& met = hit.collider->gameObject();
    if (met.GetComponent<targets::Hit_Civilian>()) return false;
    if (hit.distance < reach - kNearMeet && !PartOf(*hit.collider, target)) return false;
  }
  return true;
}

bool Autoplayer::TargetDown() const {
  return !Live(target_.Get());
}

// Runners first, as they get away; then the current objective's figures in their order.
GameObject* Autoplayer::NextTarget() const {
  const GameObject* group =
      engine_.Find(fmt::format("Enemies{}", core::GlobalScripts::CurrLevelIndex));
  std::vector<GameObject*> figures = engine_.FindObjectsWithTag("MainTarget");
  for (GameObject* enemy : engine_.FindObjectsWithTag("Enemy")) figures.push_back(enemy);
  std::vector<const GameObject*> objective;
  if (const levels::Objective* now = CurrentObjective()) {
    for (const levels::AssociatedObject& entry : now->AsociatedObjects) {
      if (entry.AObject) objective.push_back(entry.AObject.Get());
    }
  }
  const auto rank = [&](const GameObject* figure) -> std::size_t {
    if (figure->CompareTag("MainTarget")) return 0;
    for (std::size_t i = 0; i < objective.size(); ++i) {
      if (Within(*figure, *objective[i])) return 1 + i;
    }
    return 1 + objective.size();
  };
  GameObject* best = nullptr;
  for (GameObject* figure : figures) {
    if (!Standing(figure) || (group && !Within(*figure, *group))) continue;
    if (PassedBy(*figure)) continue;
    if (!best || rank(figure) < rank(best)) best = figure;
  }
  return best ? best : NextBeacon();
}

// A secure or rescue objective ends when its marker is shot.
GameObject* Autoplayer::NextBeacon() const {
  const levels::Objective* now = CurrentObjective();
  if (!now || now->type == levels::ObjectiveTypes::Kill) return nullptr;
  for (const levels::AssociatedObject& entry : now->AsociatedObjects) {
    GameObject* marker = entry.AObject.Get();
    if (marker && marker->activeInHierarchy() &&
        marker->GetComponent<bulletcam::AS_BulletHiter>() && !PassedBy(*marker)) {
      return marker;
    }
  }
  return nullptr;
}

bool Autoplayer::PassedBy(const GameObject& object) const {
  return std::ranges::any_of(passedBy_, [&](const auto& ref) { return ref.Get() == &object; });
}

bool Autoplayer::Live(const GameObject* target) const {
  return beacon_ ? target && target->activeInHierarchy() : Standing(target);
}

const platform::Transform* Autoplayer::BulletView() const {
  const weapon::Gun* gun = weapon::Gun::instance.Get();
  // The bullet leaves from the view, which sways with the rifle under the look.
  if (gun && gun->NormalCamera) return &gun->NormalCamera->transform();
  const weapon::FirstPersonLook* look = gun && gun->FPSmotor
                                            ? gun->FPSmotor.Get()
                                            : engine_.FindObjectOfType<weapon::FirstPersonLook>();
  return look ? &look->transform() : nullptr;
}

float Autoplayer::Slip(Vector3 point) {
  const platform::Transform* view = BulletView();
  if (!view) return 180.0f;
  const Vector3 forward = view->forward();
  const Vector3 toPoint = (point - view->position()).Normalized();
  // Small angles: the unit vectors' change is the turn in radians.
  const float slip = lastForward_.SqrMagnitude() > 0.0f
                         ? ((forward - lastForward_) - (toPoint - lastToPoint_)).Magnitude() *
                               platform::Mathf::kRad2Deg
                         : 180.0f;
  lastForward_ = forward;
  lastToPoint_ = toPoint;
  return slip;
}

float Autoplayer::Steer(platform::Input& input, Vector3 point) {
  input.SetLookTarget(point);
  // The view turns to the look target after this step: what it shows now is how it met
  // the point it was given a frame ago, which for a moving target is a frame behind.
  const Vector3 given = std::exchange(lastSteered_, point).value_or(point);
  const platform::Transform* view = BulletView();
  if (!view) return 180.0f;
  return Vector3::Angle(view->forward(), given - view->position());
}

float Autoplayer::AimTolerance(const weapon::Gun& gun, Vector3 point) const {
  const platform::Transform* view = BulletView();
  const Vector3 eye = view ? view->position() : gun.transform().position();
  const double width = std::atan2(kAimTolerance, std::max(Vector3::Distance(eye, point), 1.0f)) *
                       180.0 / std::numbers::pi;
  return std::min(kOnTarget, static_cast<float>(width));
}

std::string Autoplayer::PartUnderMark(const GameObject& target) const {
  const bulletcam::camRAy* aim = engine_.FindObjectOfType<bulletcam::camRAy>();
  if (!aim || !aim->BodyDetectiontext) return "";
  const platform::Text& label = *aim->BodyDetectiontext;
  if (!label.gameObject().activeInHierarchy()) return "";
  // The label keeps its last word when the ray meets nothing: the ray must meet the target.
  if (!RayMeets(target)) return "";
  return label.text == "HEAD" || label.text == "BODY" ? label.text : "";
}

std::optional<platform::Vector2> Autoplayer::TapPoint(std::string_view name) const {
  const GameObject* object = engine_.Find(name);
  if (!object) return std::nullopt;
  const auto* selectable = object->GetComponent<platform::Selectable>();
  const auto* layout = object->GetComponent<platform::RectLayout>();
  if (!selectable || !selectable->IsInteractive() || !layout) return std::nullopt;
  const platform::Rect rect = layout->ScreenRect();
  return platform::Vector2{rect.x + rect.width / 2, rect.y + rect.height / 2};
}

bool Autoplayer::RayMeets(const GameObject& target) const {
  const bulletcam::camRAy* aim = engine_.FindObjectOfType<bulletcam::camRAy>();
  platform::RaycastHit hit;
  return aim &&
         engine_.physics().Raycast(aim->transform().position(), aim->transform().forward(), hit,
                                   bulletcam::camRAy::kAimReach,
                                   bulletcam::camRAy::ignoreWalkThru) &&
         PartOf(*hit.collider, target);
}

std::string Autoplayer::WhatTheMarkRestsOn() const {
  const bulletcam::camRAy* aim = engine_.FindObjectOfType<bulletcam::camRAy>();
  if (!aim) return "nothing: no aim detector";
  platform::RaycastHit hit;
  if (!engine_.physics().Raycast(aim->transform().position(), aim->transform().forward(), hit,
                                 bulletcam::camRAy::kAimReach, bulletcam::camRAy::ignoreWalkThru)) {
    return "nothing";
  }
  return fmt::format("{} at {:.0f} m", hit.collider->gameObject().name(), hit.distance);
}

bool Autoplayer::Tappable(std::string_view name) const {
  return TapPoint(name).has_value();
}

bool Autoplayer::Tap(platform::Input& input, std::string_view name) {
  const std::optional<platform::Vector2> point = TapPoint(name);
  if (!point) return false;
  const platform::Vector2 pixel = *point;
  // A person taps what they see: a button under another one is not there to tap.
  const platform::UiHit hit = engine_.eventSystem().Raycast(pixel);
  const GameObject* button = engine_.Find(name);
  if (!hit.widget || &hit.widget->gameObject() != button) {
    const std::string cover = hit.object ? hit.object->name() : std::string("nothing");
    if (covered_ != name) {
      covered_ = name;
      platform::Log::Write(fmt::format("Autoplay: {} is covered by {}", name, cover));
    }
    return false;
  }
  covered_.clear();
  const platform::Touch touch{nextFingerId_++, pixel, {}, platform::TouchPhase::Began};
  std::vector<platform::Touch> touches{touch};
  input.SetTouches(touches);
  tapsToLift_.push_back(touch);
  input.SetMousePosition(pixel);
  input.SetMouseButton(0, true);
  restFrames_ = kFramesAfterTap;
  platform::Log::Write(fmt::format("Autoplay: tap {}", name));
  return true;
}

void Autoplayer::Press(platform::Input& input, std::string_view button) {
  input.SetButton(button, true);
  pressesToLift_.emplace_back(button);
}

void Autoplayer::LiftPresses(platform::Input& input) {
  std::vector<platform::Touch> lifted;
  for (platform::Touch& touch : std::exchange(tapsToLift_, {})) {
    touch.phase = platform::TouchPhase::Ended;
    lifted.push_back(touch);
    input.SetMouseButton(0, false);
  }
  if (!lifted.empty()) input.SetTouches(std::move(lifted));
  for (const std::string& button : std::exchange(pressesToLift_, {}))
    input.SetButton(button, false);
}

}  // namespace app

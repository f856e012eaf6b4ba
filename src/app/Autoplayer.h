#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelRange.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Time.h"
#include "scenes/MarksmanRules.h"
#include "weapon/Gun.h"

namespace app {

/// Plays a range of levels through the interface as a person would, as an input feeder:
/// taps buttons at the middle of their rectangles, sets the look target on the head,
/// zooms with "Fire2", holds the breath and pulls "Fire1" once the aim label reads "HEAD"
/// over the target. It reads the scene to decide, and calls nothing of the game.
/// Levels are played in order, each unlocked by the win before it; a range that starts
/// later relies on the stored progress having unlocked its first level.
///
///   std::shared_ptr<Autoplayer> player = Autoplayer::Attach(engine, range, std::cout);
class Autoplayer {
 public:
  /// The gameplay scene the level selection loads.
  static constexpr std::string_view kGameplayScene = "My_Game";
  /// Real seconds one attempt at a level may take before it counts as failed.
  static constexpr double kAttemptSeconds = 900;
  /// Attempts at a level, as a player would restart it, before it counts as failed.
  static constexpr int kAttempts = 3;
  /// Real seconds the menus may go without a level starting.
  static constexpr double kMenuSeconds = 120;
  /// Real seconds to find the mark over a target's head before taking a body shot.
  static constexpr double kHeadSeconds = 8;
  /// Real seconds to find the mark over a target at all before passing it by.
  static constexpr double kAimSeconds = 20;
  /// Real seconds the bullet camera may keep the view after a shot.
  static constexpr double kShowSeconds = 120;
  /// Times the targets passed by are tried again before the attempt is given up.
  static constexpr int kRounds = 2;
  /// Game seconds of a target's positions its velocity is read from.
  static constexpr double kTrackSeconds = 0.4;
  /// Metres per second above which a target is led rather than aimed at.
  static constexpr float kMovingSpeed = 0.3f;
  /// Metres per second the velocity of the track's two halves may differ and still be steady.
  static constexpr float kSteadyTolerance = 0.5f;
  /// Metres off the head (or, for a led shot, its predicted place) within which the shot is taken.
  static constexpr float kAimTolerance = 0.05f;
  /// Shots on the mark that leave a target standing before it is passed by.
  static constexpr int kMissesPerTarget = 5;

  struct LevelResult {
    int level = 0;
    bool cleared = false;
    std::string reason;  // why it failed
    int shots = 0;
    int head = 0;
    int body = 0;
    int attempts = 0;
    double seconds = 0;  // game time of the last attempt
    int cash = 0;        // stored cash after it
  };

  /// `onDone` runs once every asked level has a result.
  Autoplayer(platform::Engine& engine, LevelRange range, std::ostream& out,
             std::function<void()> onDone);
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  /// An autoplayer fed each frame's input by the engine, which quits once it is done.
  static std::shared_ptr<Autoplayer> Attach(platform::Engine& engine, LevelRange range,
                                            std::ostream& out);

  /// The feeder call.
  void operator()(platform::Input& input, const platform::Time& time);

  const std::vector<LevelResult>& results() const { return results_; }
  bool finished() const { return finished_; }
  /// 0 when every asked level was cleared, 1 otherwise.
  int exitCode() const;

 private:
  enum class Aim { Choose, Turn, Fired, Rest };

  // Flow
  void MenuStep(platform::Input& input, const platform::Time& time);
  void LevelStep(platform::Input& input, const platform::Time& time);
  /// False when the game opened another level than the one due.
  bool StartAttempt(const platform::Time& time);
  void EndLevel(bool cleared, std::string reason, const platform::Time& time);
  void Finish();

  // Shooting
  void ShootStep(platform::Input& input, const platform::Time& time);
  platform::GameObject* NextTarget() const;
  /// Sets the look target the look controller turns to; the degrees the view is off the
  /// point it was steered to before.
  float Steer(platform::Input& input, platform::Vector3 point);
  /// Degrees the view moved apart from the way to `point` since the last call.
  float Slip(platform::Vector3 point);
  /// Where the bullet leaves from and along which it flies.
  const platform::Transform* BulletView() const;
  /// Degrees off `point` within which a shot is taken.
  float AimTolerance(const weapon::Gun& gun, platform::Vector3 point) const;
  /// What the view's ray meets: "HEAD" or "BODY" of the target, or empty.
  std::string PartUnderMark(const platform::GameObject& target) const;
  /// The current secure or rescue objective's marker to shoot, or null.
  platform::GameObject* NextBeacon() const;
  bool PassedBy(const platform::GameObject& object) const;
  /// A figure standing, or a marker still shown.
  bool Live(const platform::GameObject* target) const;
  /// The aim detector's ray meets the target before anything else.
  bool RayMeets(const platform::GameObject& target) const;
  bool TargetDown() const;
  /// What the aim detector's ray meets, for the log.
  std::string WhatTheMarkRestsOn() const;
  /// Adds the target's position now to its track, dropping what is older than the track.
  void Track(platform::Vector3 position, double gameTime);
  /// The target's velocity over its track; none while the track is short or turning.
  std::optional<platform::Vector3> SteadyVelocity() const;
  /// Where to aim to meet the moving target's head, given the rifle and its bullet.
  scenes::MarksmanRules::Lead Lead(const weapon::Gun& gun, platform::Vector3 head,
                                   platform::Vector3 velocity, float frameSeconds) const;
  /// Nothing but the target lies along the aim before the meeting point, and no civilian
  /// beyond it for a bullet that misses.
  bool WayClear(const platform::GameObject& target, platform::Vector3 meet) const;
  /// Leaves the current target for the rest of the attempt.
  void PassBy(std::string why);
  /// Gives up the attempt: restarts the level while attempts are left, else fails it.
  void GiveUpAttempt(std::string reason, const platform::Time& time);

  // Taps and presses
  /// Taps the active, interactable button of that name; false when there is none.
  bool Tap(platform::Input& input, std::string_view name);
  /// The middle of the button of that name, when it is shown and takes taps.
  std::optional<platform::Vector2> TapPoint(std::string_view name) const;
  bool Tappable(std::string_view name) const;
  /// Holds the button for this frame.
  void Press(platform::Input& input, std::string_view button);
  void LiftPresses(platform::Input& input);

  platform::Engine& engine_;
  LevelRange range_;
  std::ostream& out_;
  std::function<void()> onDone_;

  std::vector<LevelResult> results_;
  int level_ = 0;  // the level being played
  LevelResult current_;
  int attempts_ = 0;                              // of the current level
  bool restarting_ = false;                       // on the way to the pause panel's restart
  platform::Vector3 lastForward_{};               // the view's, at the last aim step
  platform::Vector3 lastToPoint_{};               // the way to the aim, then
  std::optional<platform::Vector3> lastSteered_;  // the look target last given
  bool inLevel_ = false;                          // its play button has been tapped
  bool levelChosen_ = false;                      // its button in the level selection tapped
  bool finished_ = false;
  bool leaving_ = false;     // on the way back to the menu
  std::string scene_;        // the active scene's name, as last seen
  std::string covered_;      // the button last found under another, said once
  double attemptStart_ = 0;  // real time
  double gameStart_ = 0;     // game time
  double waitingSince_ = 0;  // real time the menus last moved on
  int restFrames_ = 0;       // frames to leave the interface to react to a tap

  Aim aim_ = Aim::Choose;
  platform::Ref<platform::GameObject> target_;
  std::vector<platform::Ref<platform::GameObject>> passedBy_;
  double aimStart_ = 0;   // real time
  double firedTime_ = 0;  // real time of the last pull
  bool beacon_ = false;   // the target is an objective's marker, not a figure
  int misses_ = 0;        // of the current target
  int rounds_ = 0;        // of trying the targets passed by again
  double restUntil_ = 0;  // game time
  struct Sample {
    double time;  // game time
    platform::Vector3 position;
  };
  std::vector<Sample> track_;  // of the current target, oldest first
  std::string firedAt_;        // the part under the mark at the pull
  std::string lastTrouble_;    // why the last target was passed by

  std::vector<platform::Touch> tapsToLift_;
  std::vector<std::string> pressesToLift_;
  int nextFingerId_ = 0;
};

}  // namespace app

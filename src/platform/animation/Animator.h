#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animated.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/scene/Component.h"

namespace platform {

/// A small state machine of clips driven by named parameters: each state
/// plays a clip, and transitions whose conditions on the parameters hold
/// cross-fade to another state. It owns its playback (it needs no Animation
/// component); clip events call operations of its object's components.
class Animator : public Cloneable<Animator>, private Animated {
 public:
  /// A test of one parameter: a bool that is true (If) or false (IfNot), or
  /// a float above (Greater) or below (Less) the threshold.
  struct Condition {
    enum class Mode { If, IfNot, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
  };

  Animator() = default;
  /// Copies the parameters, states and transitions; a copy starts in its entry state.
  Animator(const Animator& other);

  // Scene-set fields
  /// Multiplies the frame's scaled delta for this animator.
  float speed = 1;

  // Parameters; an unknown name or a parameter of the other type is logged once
  void AddBool(std::string name, bool value = false);
  void AddFloat(std::string name, float value = 0);
  void SetBool(std::string_view name, bool value);
  /// False for an unknown name.
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  /// 0 for an unknown name.
  float GetFloat(std::string_view name) const;

  // The state machine; what refers to an unknown state or parameter is refused with a log line
  /// Adds a state playing the clip as the clip's wrap mode says. The first is the entry state.
  bool AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
  /// Taken from `from` when every condition holds, cross-fading over fadeSeconds.
  bool AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                     float fadeSeconds = 0.25f);
  /// Taken from any state but `to` itself; these are tried before the current state's own.
  bool AddAnyStateTransition(std::string_view to, std::vector<Condition> conditions,
                             float fadeSeconds = 0.25f);

  // Reading
  /// The current state's name; empty until the animator first runs.
  std::string_view currentState() const;
  bool IsInState(std::string_view name) const { return currentState() == name; }
  /// How far the current state's clip has played (see AnimationState::normalizedTime).
  float currentNormalizedTime() const;
  /// The playback of a state, or null.
  const AnimationState* GetState(std::string_view name) const { return player_.Find(name); }

 private:
  enum class Kind { Bool, Float };
  struct Parameter {
    std::string name;
    Kind kind;
    bool boolValue = false;
    float floatValue = 0;
  };
  struct Transition {
    std::optional<std::size_t> from;  // none: from any state
    std::size_t to;
    std::vector<Condition> conditions;
    float fadeSeconds;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Animate(float deltaTime) override;

  bool AddTransitionFrom(std::optional<std::size_t> from, std::string_view to,
                         std::vector<Condition> conditions, float fadeSeconds);
  std::optional<std::size_t> StateIndex(std::string_view name) const;
  void AddParameter(Parameter parameter);
  const Parameter* FindParameter(std::string_view name, Kind kind) const;
  Parameter* FindParameter(std::string_view name, Kind kind);
  bool Holds(const Condition& condition) const;
  bool Holds(const Transition& transition) const;
  void TakeTransitions();
  void Enter(std::size_t state, float fadeSeconds);
  void Report(std::string_view what) const;

  AnimationPlayer player_;
  std::vector<Parameter> parameters_;
  std::vector<Transition> transitions_;
  std::optional<std::size_t> current_;
  mutable std::vector<std::string> reported_;
  bool registered_ = false;
};

}  // namespace platform

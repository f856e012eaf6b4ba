#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/animation/AnimationSystem.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace platform {

Animator::Animator(const Animator& other)
    : Cloneable(other),
      Animated(other),
      speed(other.speed),
      player_(other.player_),
      parameters_(other.parameters_),
      transitions_(other.transitions_) {
}

// Parameters

void Animator::AddBool(std::string name, bool value) {
  AddParameter({std::move(name), Kind::Bool, value, 0});
}

void Animator::AddFloat(std::string name, float value) {
  AddParameter({std::move(name), Kind::Float, false, value});
}

void Animator::AddParameter(Parameter parameter) {
  const auto same = std::find_if(parameters_.begin(), parameters_.end(),
                                 [&](const Parameter& p) { return p.name == parameter.name; });
  if (same != parameters_.end()) {
    *same = std::move(parameter);
    return;
  }
  parameters_.push_back(std::move(parameter));
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* parameter = FindParameter(name, Kind::Bool)) parameter->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = FindParameter(name, Kind::Bool);
  return parameter && parameter->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* parameter = FindParameter(name, Kind::Float)) parameter->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = FindParameter(name, Kind::Float);
  return parameter ? parameter->floatValue : 0.0f;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, Kind kind) {
  return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, kind));
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, Kind kind) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.name != name) continue;
    if (parameter.kind == kind) return &parameter;
    Report("parameter '" + std::string(name) + "' is of the other type");
    return nullptr;
  }
  Report("no parameter '" + std::string(name) + "'");
  return nullptr;
}

// The state machine

bool Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  if (!clip || StateIndex(name)) {
    Log::Write("Animator on '" + gameObject().name() + "': state '" + name +
               "' refused: " + (clip ? "the name is taken" : "no clip"));
    return false;
  }
  player_.Add(std::move(clip), std::move(name));
  return true;
}

bool Animator::AddTransition(std::string_view from, std::string_view to,
                             std::vector<Condition> conditions, float fadeSeconds) {
  const std::optional<std::size_t> source = StateIndex(from);
  if (!source) {
    Log::Write("Animator on '" + gameObject().name() + "': transition from unknown state '" +
               std::string(from) + "' refused");
    return false;
  }
  return AddTransitionFrom(source, to, std::move(conditions), fadeSeconds);
}

bool Animator::AddAnyStateTransition(std::string_view to, std::vector<Condition> conditions,
                                     float fadeSeconds) {
  return AddTransitionFrom(std::nullopt, to, std::move(conditions), fadeSeconds);
}

bool Animator::AddTransitionFrom(std::optional<std::size_t> from, std::string_view to,
                                 std::vector<Condition> conditions, float fadeSeconds) {
  const std::optional<std::size_t> target = StateIndex(to);
  std::string fault;
  if (!target) fault = "unknown state '" + std::string(to) + "'";
  for (const Condition& condition : conditions) {
    const bool onBool =
        condition.mode == Condition::Mode::If || condition.mode == Condition::Mode::IfNot;
    const bool known = std::any_of(parameters_.begin(), parameters_.end(), [&](const Parameter& p) {
      return p.name == condition.parameter && (p.kind == Kind::Bool) == onBool;
    });
    if (!known)
      fault = "no " + std::string(onBool ? "bool" : "float") + " parameter '" +
              condition.parameter + "'";
  }
  if (!fault.empty()) {
    Log::Write("Animator on '" + gameObject().name() + "': transition to '" + std::string(to) +
               "' refused: " + fault);
    return false;
  }
  transitions_.push_back({from, *target, std::move(conditions), fadeSeconds});
  return true;
}

std::optional<std::size_t> Animator::StateIndex(std::string_view name) const {
  const auto& states = player_.states();
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i]->name() == name) return i;
  }
  return std::nullopt;
}

bool Animator::Holds(const Condition& condition) const {
  switch (condition.mode) {
    case Condition::Mode::If:
      return GetBool(condition.parameter);
    case Condition::Mode::IfNot:
      return !GetBool(condition.parameter);
    case Condition::Mode::Greater:
      return GetFloat(condition.parameter) > condition.threshold;
    case Condition::Mode::Less:
      return GetFloat(condition.parameter) < condition.threshold;
  }
  return false;
}

bool Animator::Holds(const Transition& transition) const {
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const Condition& condition) { return Holds(condition); });
}

void Animator::TakeTransitions() {
  // One transition a frame: any-state ones first, then the current state's own.
  for (const bool fromAny : {true, false}) {
    for (const Transition& transition : transitions_) {
      if (transition.from.has_value() == fromAny) continue;
      if (fromAny ? transition.to == current_ : transition.from != current_) continue;
      if (!Holds(transition)) continue;
      Enter(transition.to, transition.fadeSeconds);
      return;
    }
  }
}

void Animator::Enter(std::size_t state, float fadeSeconds) {
  current_ = state;
  player_.CrossFade(*player_.states()[state], fadeSeconds, PlayMode::StopAll);
}

void Animator::Report(std::string_view what) const {
  if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
  reported_.emplace_back(what);
  Log::Write("Animator on '" + gameObject().name() + "': " + std::string(what));
}

// Reading

std::string_view Animator::currentState() const {
  return current_ ? std::string_view(player_.states()[*current_]->name()) : std::string_view{};
}

float Animator::currentNormalizedTime() const {
  return current_ ? player_.states()[*current_]->normalizedTime() : 0.0f;
}

// Engine side

void Animator::OnEnable() {
  if (!registered_) Service<AnimationSystem>().Add(*this);
  registered_ = true;
  // Like a fresh start: back to the entry state from its beginning.
  player_.Stop();
  current_.reset();
  if (!player_.states().empty()) Enter(0, 0);
}

void Animator::OnDisable() {
  if (registered_) Service<AnimationSystem>().Remove(*this);
  registered_ = false;
}

void Animator::Animate(float deltaTime) {
  if (!current_) {
    // States added after the animator was enabled.
    if (player_.states().empty()) return;
    Enter(0, 0);
  }
  TakeTransitions();
  if (!std::isfinite(speed)) {
    Report("speed is not finite; playback held");
    return;
  }
  player_.Advance(deltaTime * speed, *this);
}

}  // namespace platform

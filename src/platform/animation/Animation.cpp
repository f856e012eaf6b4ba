#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/animation/AnimationSystem.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace platform {

Animation::Animation(const Animation& other)
    : Cloneable(other),
      Animated(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      cullingType(other.cullingType),
      player_(other.player_) {
}

// Clips

void Animation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
  if (!added) {
    Log::Write("Animation on '" + gameObject().name() + "': no clip given for '" + name + "'");
    return;
  }
  player_.Add(std::move(added), std::move(name));
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
  const AnimationState* state = player_.Find(name);
  return state ? state->clip() : nullptr;
}

AnimationState* Animation::State(std::string_view name) {
  return Resolve(name);
}

// Playback

bool Animation::Play(PlayMode mode) {
  if (!clip) {
    ReportOnce("has no default clip to play");
    return false;
  }
  const auto& states = player_.states();
  const auto found = std::find_if(states.begin(), states.end(),
                                  [this](const auto& state) { return state->clip() == clip; });
  AnimationState& state = found != states.end() ? **found : player_.Add(clip, clip->name());
  player_.Play(state, mode);
  return true;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* state = Resolve(name);
  if (state) player_.Play(*state, mode);
  return state;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
  AnimationState* state = Resolve(name);
  if (state) player_.PlayQueued(*state, queue, mode);
  return state;
}

bool Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* state = Resolve(name);
  if (state) player_.CrossFade(*state, fadeLength, mode);
  return state;
}

void Animation::Stop() {
  player_.Stop();
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = Resolve(name)) player_.Stop(*state);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = player_.Find(name);
  return state && state->enabled();
}

// Engine side

void Animation::OnEnable() {
  if (!registered_) Service<AnimationSystem>().Add(*this);
  registered_ = true;
  if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnDisable() {
  if (registered_) Service<AnimationSystem>().Remove(*this);
  registered_ = false;
}

void Animation::Animate(float deltaTime) {
  player_.Advance(deltaTime, *this);
}

AnimationState* Animation::Resolve(std::string_view name) {
  if (AnimationState* state = player_.Find(name)) return state;
  ReportOnce("has no clip '" + std::string(name) + "'");
  return nullptr;
}

void Animation::ReportOnce(std::string fault) {
  // Game code asks for the same missing clip every frame.
  if (std::find(reported_.begin(), reported_.end(), fault) != reported_.end()) return;
  Log::Write("Animation on '" + gameObject().name() + "' " + fault);
  reported_.push_back(std::move(fault));
}

}  // namespace platform

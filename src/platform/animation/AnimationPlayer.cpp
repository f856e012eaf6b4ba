#include "platform/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// A tiny looping clip at a high speed would otherwise call an event without
// bound in one frame.
constexpr long kMaxPassesPerFrame = 100;

enum class VectorKind { Position, Euler, Scale };

VectorKind KindOf(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ:
      return VectorKind::Position;
    case AnimatedProperty::LocalEulerAnglesX:
    case AnimatedProperty::LocalEulerAnglesY:
    case AnimatedProperty::LocalEulerAnglesZ:
      return VectorKind::Euler;
    default:
      return VectorKind::Scale;
  }
}

float& Axis(Vector3& v, AnimatedProperty property) {
  switch (static_cast<int>(property) % 3) {
    case 0:
      return v.x;
    case 1:
      return v.y;
    default:
      return v.z;
  }
}

Vector3 Read(const Transform& transform, VectorKind kind) {
  switch (kind) {
    case VectorKind::Position:
      return transform.localPosition();
    case VectorKind::Euler:
      return transform.localEulerAngles();
    default:
      return transform.localScale();
  }
}

// The transform at a path of child names below the root ("" is the root).
Transform* Descend(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

// Pass numbers stay far inside the range of a long, whatever the clip length.
long PassNumber(double passes) {
  return static_cast<long>(std::clamp(passes, -1e15, 1e15));
}

double Repeat(double t, double length) {
  return t - std::floor(t / length) * length;
}

// Where in the clip a state's running time falls.
float ClipTime(const AnimationState& state, double time) {
  const double length = state.length();
  if (length <= 0) return 0;
  switch (state.wrapMode()) {
    case WrapMode::Loop:
      return static_cast<float>(Repeat(time, length));
    case WrapMode::PingPong: {
      const double t = Repeat(time, 2 * length);
      return static_cast<float>(t <= length ? t : 2 * length - t);
    }
    default:
      return static_cast<float>(std::clamp(time, 0.0, length));
  }
}

// Collects the running times in the step from `from` to `to` at which a
// point recurs every `period` seconds (once, for a period of 0) around
// `base`. The step excludes `from` unless `withFrom`, and includes `to`.
class CrossingWindow {
 public:
  CrossingWindow(double from, double to, bool withFrom)
      : from_(from), to_(to), withFrom_(withFrom) {}

  template <class Add>
  void Series(double base, double period, Add&& add) const {
    if (period <= 0) {
      if (Contains(base)) add(base);
      return;
    }
    const double low = std::min(from_, to_);
    const double high = std::max(from_, to_);
    // Passes before time 0 count too: a looping clip played backwards goes there.
    const long first = PassNumber(std::ceil((low - base) / period)) - 1;
    const long last =
        std::min(PassNumber(std::floor((high - base) / period)) + 1, first + kMaxPassesPerFrame);
    for (long k = first; k <= last; ++k) {
      const double at = base + static_cast<double>(k) * period;
      if (Contains(at)) add(at);
    }
  }

 private:
  bool Contains(double at) const {
    if (at == from_) return withFrom_;
    return to_ >= from_ ? at > from_ && at <= to_ : at < from_ && at >= to_;
  }

  double from_, to_;
  bool withFrom_;
};

}  // namespace

AnimationPlayer::AnimationPlayer(const AnimationPlayer& other) {
  for (const auto& state : other.states_) {
    AnimationState& copy = Add(state->clip_, state->name_);
    copy.speed_ = state->speed_;
    copy.wrapMode_ = state->wrapMode_;
    copy.layer_ = state->layer_;
  }
}

// States

AnimationState& AnimationPlayer::Add(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (AnimationState* existing = Find(name)) {
    std::erase_if(queue_, [existing](const Queued& queued) { return queued.state == existing; });
    StopState(*existing);
    existing->SetClip(std::move(clip));
    return *existing;
  }
  states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
  return *states_.back();
}

AnimationState* AnimationPlayer::Find(std::string_view name) const {
  for (const auto& state : states_) {
    if (state->name_ == name) return state.get();
  }
  return nullptr;
}

// Playback

void AnimationPlayer::Play(AnimationState& state, PlayMode mode) {
  StopOthers(state, mode);
  if (!state.enabled_) {
    Start(state, 1);
    return;
  }
  state.weight_ = 1;
  state.fadeRate_ = 0;
  state.stopWhenFadedOut_ = false;
}

void AnimationPlayer::CrossFade(AnimationState& state, float fadeLength, PlayMode mode) {
  if (!std::isfinite(fadeLength) || fadeLength <= 0) {
    Play(state, mode);
    return;
  }
  // A constant rate, so that asking for the same fade every frame neither
  // restarts nor slows it.
  const float rate = 1 / fadeLength;
  for (const auto& other : states_) {
    if (other.get() == &state || !other->enabled_) continue;
    if (mode == PlayMode::StopSameLayer && other->layer_ != state.layer_) continue;
    other->fadeTarget_ = 0;
    other->fadeRate_ = rate;
    other->stopWhenFadedOut_ = true;
  }
  if (!state.enabled_) Start(state, 0);
  state.fadeTarget_ = 1;
  state.fadeRate_ = rate;
  state.stopWhenFadedOut_ = false;
}

void AnimationPlayer::PlayQueued(AnimationState& state, QueueMode queue, PlayMode mode) {
  if (queue == QueueMode::PlayNow) {
    StopState(state);
    Play(state, mode);
    return;
  }
  queue_.push_back({&state, mode});
}

void AnimationPlayer::Stop() {
  queue_.clear();
  for (const auto& state : states_) StopState(*state);
}

void AnimationPlayer::Stop(AnimationState& state) {
  std::erase_if(queue_, [&state](const Queued& queued) { return queued.state == &state; });
  StopState(state);
}

bool AnimationPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](const auto& state) { return state->enabled_; });
}

void AnimationPlayer::Start(AnimationState& state, float weight) {
  state.enabled_ = true;
  state.time_ = 0;
  state.weight_ = weight;
  state.fadeRate_ = 0;
  state.stopWhenFadedOut_ = false;
  state.atPassStart_ = true;
  state.endPosePending_ = false;
  ++state.generation_;
}

void AnimationPlayer::StopState(AnimationState& state) {
  if (state.enabled_) ++state.generation_;
  state.enabled_ = false;
  state.time_ = 0;
  state.fadeRate_ = 0;
  state.stopWhenFadedOut_ = false;
  state.atPassStart_ = true;
}

void AnimationPlayer::StopOthers(const AnimationState& kept, PlayMode mode) {
  for (const auto& other : states_) {
    if (other.get() == &kept) continue;
    if (mode == PlayMode::StopAll || other->layer_ == kept.layer_) StopState(*other);
  }
}

bool AnimationPlayer::LayerBusy(int layer) const {
  return std::any_of(states_.begin(), states_.end(), [layer](const auto& state) {
    return state->enabled_ && state->layer_ == layer;
  });
}

// Each frame

void AnimationPlayer::Advance(float deltaTime, Component& owner) {
  // By index: an event may add states.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimationState& state = *states_[i];
    if (!state.enabled_) continue;
    AdvanceState(state, deltaTime, owner);
    if (!owner.IsAlive()) return;
  }
  StartQueued();
  Sample(owner.gameObject());
}

void AnimationPlayer::AdvanceState(AnimationState& state, float deltaTime, Component& owner) {
  // Held for the events below, in case one of them gives the state another clip.
  const std::shared_ptr<const AnimationClip> clip = state.clip_;
  const double from = state.time_;
  state.time_ += static_cast<double>(deltaTime) * state.speed_;
  const std::vector<Crossing> crossings = EventsPassed(state, *clip, from);
  state.atPassStart_ = false;

  Fade(state, deltaTime);
  const double length = clip->length();
  const bool ended = state.speed_ >= 0 ? state.time_ >= length : state.time_ <= 0;
  if (state.enabled_ && state.wrapMode_ == WrapMode::Once && ended) {
    state.endPosePending_ = true;
    state.endPoseTime_ = state.speed_ >= 0 ? static_cast<float>(length) : 0.0f;
    StopState(state);
  }

  const std::uint64_t generation = state.generation_;
  for (const Crossing& crossing : crossings) {
    // A call may stop or restart this state, or remove the whole object.
    if (!owner.IsAlive() || state.generation_ != generation) return;
    FireEvent(state, *clip, crossing.event, owner);
  }
}

std::vector<AnimationPlayer::Crossing> AnimationPlayer::EventsPassed(const AnimationState& state,
                                                                     const AnimationClip& clip,
                                                                     double from) {
  std::vector<Crossing> crossings;
  if (clip.events().empty()) return crossings;
  const double to = state.time_;
  const double length = clip.length();
  const CrossingWindow window(from, to, state.atPassStart_);
  const bool wraps =
      length > 0 && (state.wrapMode_ == WrapMode::Loop || state.wrapMode_ == WrapMode::PingPong);
  const bool pingPong = wraps && state.wrapMode_ == WrapMode::PingPong;
  const double period = !wraps ? 0 : pingPong ? 2 * length : length;
  for (std::size_t i = 0; i < clip.events().size(); ++i) {
    const double at = std::clamp(static_cast<double>(clip.events()[i].time), 0.0, length);
    auto add = [&crossings, i](double time) { crossings.push_back({time, i}); };
    window.Series(at, period, add);
    // Going back in a ping-pong pass meets the event at the mirrored time.
    if (pingPong && at > 0 && at < length) window.Series(2 * length - at, period, add);
  }
  const bool forward = to >= from;
  std::stable_sort(crossings.begin(), crossings.end(),
                   [forward](const Crossing& a, const Crossing& b) {
                     return forward ? a.time < b.time : a.time > b.time;
                   });
  return crossings;
}

void AnimationPlayer::Fade(AnimationState& state, float deltaTime) {
  if (state.fadeRate_ <= 0) return;
  // Fades run on frame time, forwards even when the clip plays backwards.
  const float step = state.fadeRate_ * std::abs(deltaTime);
  const float gap = state.fadeTarget_ - state.weight_;
  if (std::abs(gap) > step) {
    state.weight_ += gap > 0 ? step : -step;
    return;
  }
  state.weight_ = state.fadeTarget_;
  state.fadeRate_ = 0;
  if (state.stopWhenFadedOut_) StopState(state);
}

void AnimationPlayer::FireEvent(AnimationState& state, const AnimationClip& clip, std::size_t index,
                                Component& owner) {
  const std::string& operation = clip.events()[index].operation;
  for (const auto& component : owner.gameObject().components()) {
    if (!component->IsAlive()) continue;
    const ComponentOperations::Entry* entry = component->Operations().Find(operation);
    if (!entry) continue;
    if (entry->call) {
      (component.get()->*entry->call)();
    } else {
      component->StartRoutine(operation);
    }
    return;
  }
  state.reportedEvents_.resize(clip.events().size());
  if (state.reportedEvents_[index]) return;
  state.reportedEvents_[index] = true;
  Log::Write("Animation event '" + operation + "' of clip '" + clip.name() + "' on '" +
             owner.gameObject().name() + "' reached no component with that operation");
}

void AnimationPlayer::StartQueued() {
  for (std::size_t i = 0; i < queue_.size();) {
    const Queued queued = queue_[i];
    if (LayerBusy(queued.state->layer_)) {
      ++i;
      continue;
    }
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
    Play(*queued.state, queued.mode);
  }
}

// The pose

void AnimationPlayer::Sample(GameObject& root) {
  contributions_.clear();
  for (const auto& state : states_) {
    if (state->enabled_ && state->weight_ > 0) {
      contributions_.push_back({state.get(), ClipTime(*state, state->time_), state->weight_});
    }
  }
  // A clip that ended this frame shows its last pose, unless its layer has
  // already moved on to another.
  for (const auto& state : states_) {
    if (!std::exchange(state->endPosePending_, false)) continue;
    const bool layerMovedOn =
        std::any_of(contributions_.begin(), contributions_.end(), [&](const Contribution& c) {
          return c.state->enabled_ && c.state->layer_ == state->layer_;
        });
    if (!layerMovedOn) contributions_.push_back({state.get(), state->endPoseTime_, state->weight_});
  }
  if (contributions_.empty()) return;
  for (const Contribution& contribution : contributions_) Bind(*contribution.state, root);
  // Higher layers claim their share of each property first.
  std::stable_sort(contributions_.begin(), contributions_.end(),
                   [](const Contribution& a, const Contribution& b) {
                     return a.state->layer_ > b.state->layer_;
                   });
  for (Channel& channel : channels_) {
    channel.value = 0;
    channel.remaining = 1;
    channel.touched = false;
  }
  for (std::size_t first = 0; first < contributions_.size();) {
    std::size_t end = first + 1;
    while (end < contributions_.size() &&
           contributions_[end].state->layer_ == contributions_[first].state->layer_) {
      ++end;
    }
    BlendLayer(first, end);
    first = end;
  }
  Write();
}

void AnimationPlayer::BlendLayer(std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    const Contribution& contribution = contributions_[i];
    for (const AnimationState::Binding& binding : contribution.state->bindings_) {
      Channel& channel = channels_[binding.channel];
      channel.layerWeight += contribution.weight;
      channel.layerValue += contribution.weight * binding.curve->Evaluate(contribution.time);
    }
  }
  // Weights of a layer that add up to more than 1 share the layer's part.
  for (Channel& channel : channels_) {
    if (channel.layerWeight <= 0) continue;
    const float share = std::min(channel.layerWeight, 1.0f);
    channel.value += channel.remaining * share * channel.layerValue / channel.layerWeight;
    channel.remaining -= channel.remaining * share;
    channel.touched = true;
    channel.layerWeight = 0;
    channel.layerValue = 0;
  }
}

void AnimationPlayer::Write() {
  for (Target& target : targets_) target.touched = false;
  for (const Channel& channel : channels_) {
    if (!channel.touched) continue;
    Target& target = targets_[channel.target];
    const Transform* transform = target.transform.Get();
    if (!transform) continue;
    if (!target.touched) {
      target.touched = true;
      target.position = transform->localPosition();
      target.scale = transform->localScale();
      const bool rotationIsOurs =
          target.wroteRotation && transform->localRotation() == target.lastRotation;
      target.euler = rotationIsOurs ? target.lastEuler : transform->localEulerAngles();
    }
    const float value = channel.value + channel.remaining * channel.rest;
    switch (KindOf(channel.property)) {
      case VectorKind::Position:
        Axis(target.position, channel.property) = value;
        break;
      case VectorKind::Euler:
        Axis(target.euler, channel.property) = value;
        target.wroteRotation = true;
        break;
      case VectorKind::Scale:
        Axis(target.scale, channel.property) = value;
        break;
    }
  }
  for (Target& target : targets_) {
    Transform* transform = target.transform.Get();
    if (!target.touched || !transform) continue;
    transform->SetLocalPosition(target.position);
    transform->SetLocalScale(target.scale);
    if (target.wroteRotation) {
      transform->SetLocalEulerAngles(target.euler);
      target.lastEuler = target.euler;
      target.lastRotation = transform->localRotation();
    }
  }
}

void AnimationPlayer::Bind(AnimationState& state, GameObject& root) {
  if (state.bound_) return;
  state.bound_ = true;
  state.bindings_.clear();
  for (const CurveBinding& binding : state.clip_->curves()) {
    const std::size_t channel = ChannelFor(binding, root, state.clip_->name());
    if (channels_[channel].target != kMissing) {
      state.bindings_.push_back({channel, &binding.curve});
    }
  }
}

std::size_t AnimationPlayer::ChannelFor(const CurveBinding& binding, GameObject& root,
                                        const std::string& clip) {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].path == binding.path && channels_[i].property == binding.property) return i;
  }
  Channel channel{binding.path, binding.property, kMissing};
  if (Transform* transform = Descend(root.transform(), binding.path)) {
    Vector3 now = Read(*transform, KindOf(binding.property));
    channel.rest = Axis(now, binding.property);
    const auto known = std::find_if(targets_.begin(), targets_.end(), [transform](const Target& t) {
      return t.transform.Get() == transform;
    });
    channel.target = static_cast<std::size_t>(known - targets_.begin());
    if (known == targets_.end()) {
      Target added;
      added.transform = transform;
      targets_.push_back(added);
    }
  } else {
    Log::Write("Clip '" + clip + "' on '" + root.name() + "' animates '" + binding.path +
               "', which is not there");
  }
  channels_.push_back(std::move(channel));
  return channels_.size() - 1;
}

}  // namespace platform

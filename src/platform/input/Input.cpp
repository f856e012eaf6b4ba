#include "platform/input/Input.h"

#include <set>
#include <utility>

#include "platform/base/Log.h"

namespace platform {

namespace {

template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, std::string_view name) {
  auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

float Input::GetAxis(std::string_view name) const {
  float value = 0;
  if (const float* held = Lookup(heldAxes_, name)) value += *held;
  if (const float* moved = Lookup(frameMotion_, name)) value += *moved;
  return value;
}

bool Input::Held(const States& states, std::string_view name) {
  const State* state = Lookup(states, name);
  return state && state->held;
}

bool Input::Pressed(const States& states, std::string_view name) {
  const State* state = Lookup(states, name);
  return state && state->pressed;
}

bool Input::Released(const States& states, std::string_view name) {
  const State* state = Lookup(states, name);
  return state && state->released;
}

const Touch* Input::GetTouch(int index) const {
  if (index >= 0 && index < touchCount()) return &touches_[index];
  Log::Write("Touch " + std::to_string(index) + " requested with " + std::to_string(touchCount()) +
             " touches");
  return nullptr;
}

void Input::Sample(const Time& time, const EngineSide&) {
  for (std::size_t i = 0; i < feeders_.size(); ++i) feeders_[i](*this, time);
  frameMotion_ = std::exchange(pendingMotion_, {});
  for (auto& [name, value] : std::exchange(pendingAxes_, {})) heldAxes_[name] = value;
  mousePosition_ = pendingMousePosition_;
  lookTarget_ = pendingLookTarget_;
  TakeInTouches();
  ApplyChanges();
}

void Input::TakeInTouches() {
  if (std::exchange(touchesFed_, false)) {
    touches_ = std::move(pendingTouches_);
    pendingTouches_.clear();
    return;
  }
  // A source reports fingers when they change; the rest of the time they rest.
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
}

void Input::ApplyChanges() {
  for (States* states : {&buttons_, &keys_}) {
    for (auto& [name, state] : *states) state.pressed = state.released = false;
  }
  std::vector<Change> later;
  std::set<std::pair<Kind, std::string>> changed;
  for (Change& change : pending_) {
    // A second change of the same control waits a frame so that each edge is seen.
    std::pair<Kind, std::string> control{change.kind, change.name};
    if (changed.contains(control)) {
      later.push_back(std::move(change));
      continue;
    }
    State& state = (change.kind == Kind::Button ? buttons_ : keys_)[change.name];
    if (state.held == change.down) continue;  // a repeat must not hold back the next edge
    changed.insert(std::move(control));
    state.held = change.down;
    state.pressed = change.down;
    state.released = !change.down;
  }
  pending_ = std::move(later);
}

}  // namespace platform

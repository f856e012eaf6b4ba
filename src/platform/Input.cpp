/*
 * Collects input in pending fields and publishes it once per frame in Sample, so that readers see
 * the same state for the whole frame. Queries for unknown names give zero or false.
 */
#include "platform/Input.h"

#include <set>
#include <utility>

#include "platform/Log.h"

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
  // Both sources add up: 0.5 held and 0.25 moved gives 0.75.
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

void Input::Sample(const Time& time) {
  // Feeders run first, so what they supply counts in this frame.
  for (const Feeder& feeder : feeders_) feeder(*this, time);
  // Motion is used up by one frame, while the pointer position and touches are copied and persist
  // until replaced.
  frameMotion_ = std::exchange(pendingMotion_, {});
  mousePosition_ = pendingMousePosition_;
  touches_ = pendingTouches_;
  ApplyChanges();
}

void Input::ApplyChanges() {
  for (States* states : {&buttons_, &keys_}) {
    // Edges last one frame, so they are cleared even for controls without a change.
    for (auto& [name, state] : *states) state.pressed = state.released = false;
  }
  std::vector<Change> later;
  std::set<std::pair<Kind, std::string>> changed;
  for (Change& change : pending_) {
    // A second change of the same control waits a frame so that each edge is seen.
    if (!changed.insert({change.kind, change.name}).second) {
      // A key pressed and released between two frames reads as pressed in the first and released
      // in the second. Further changes of that key wait too, which keeps their order.
      later.push_back(std::move(change));
      continue;
    }
    State& state = (change.kind == Kind::Button ? buttons_ : keys_)[change.name];
    // A repeated press gives no new edge, yet it still counts as this control's one change for the
    // frame.
    if (state.held == change.down) continue;
    state.held = change.down;
    state.pressed = change.down;
    state.released = !change.down;
  }
  pending_ = std::move(later);
}

}  // namespace platform

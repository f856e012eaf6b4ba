#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

/// Items that fall due at a time, kept as a min-heap so that a frame in which
/// nothing is due costs one comparison. Items due at the same time come out
/// in the order they were added.
template <class Item>
class TimerQueue {
 public:
  void Add(double due, Item item) {
    Entry entry{due, nextSequence_++, std::move(item)};
    if (firing_) {
      incoming_.push_back(std::move(entry));  // waits for the next TakeDue
      return;
    }
    Push(std::move(entry));
  }

  /// Takes out, in order, every item due at `now` and hands each to `fire`;
  /// items that `fire` adds wait for the next call, even when already due.
  template <class Fire>
  void TakeDue(double now, Fire&& fire) {
    firing_ = true;
    while (!heap_.empty() && heap_.front().due <= now) {
      std::pop_heap(heap_.begin(), heap_.end(), Later);
      Item item = std::move(heap_.back().item);
      heap_.pop_back();
      fire(item);
    }
    firing_ = false;
    for (Entry& entry : incoming_) Push(std::move(entry));
    incoming_.clear();
  }

  /// Drops every item the predicate accepts.
  template <class Predicate>
  void RemoveIf(Predicate&& remove) {
    std::erase_if(heap_, [&](const Entry& entry) { return remove(entry.item); });
    std::erase_if(incoming_, [&](const Entry& entry) { return remove(entry.item); });
    std::make_heap(heap_.begin(), heap_.end(), Later);
  }

  template <class Predicate>
  bool AnyOf(Predicate&& match) const {
    auto matches = [&](const Entry& entry) { return match(entry.item); };
    return std::any_of(heap_.begin(), heap_.end(), matches) ||
           std::any_of(incoming_.begin(), incoming_.end(), matches);
  }

  std::size_t size() const { return heap_.size() + incoming_.size(); }

 private:
  struct Entry {
    double due;
    std::uint64_t sequence;
    Item item;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
  }
  void Push(Entry entry) {
    heap_.push_back(std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }

  std::vector<Entry> heap_;
  std::vector<Entry> incoming_;
  std::uint64_t nextSequence_ = 0;
  bool firing_ = false;
};

}  // namespace platform

#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

/// Items that fall due at a time, kept as a min-heap so that a frame in which
/// nothing is due costs one comparison. Items due at the same time come out
/// in the order they were added.
template <class Item>
class TimerQueue {
 public:
  void Add(double due, Item item) {
    heap_.push_back({due, nextSequence_++, std::move(item)});
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }

  /// Takes out, in order, every item due at `now` that was added before the
  /// call began, and hands each to `fire`; items `fire` adds wait for the next call.
  template <class Fire>
  void TakeDue(double now, Fire&& fire) {
    const std::uint64_t addedBefore = nextSequence_;
    std::vector<Entry> deferred;
    while (!heap_.empty() && heap_.front().due <= now) {
      std::pop_heap(heap_.begin(), heap_.end(), Later);
      Entry entry = std::move(heap_.back());
      heap_.pop_back();
      if (entry.sequence >= addedBefore) {
        deferred.push_back(std::move(entry));
        continue;
      }
      fire(entry.item);
    }
    for (Entry& entry : deferred) {
      heap_.push_back(std::move(entry));
      std::push_heap(heap_.begin(), heap_.end(), Later);
    }
  }

  /// Drops every item the predicate accepts.
  template <class Predicate>
  void RemoveIf(Predicate&& remove) {
    std::erase_if(heap_, [&](const Entry& entry) { return remove(entry.item); });
    std::make_heap(heap_.begin(), heap_.end(), Later);
  }

  template <class Predicate>
  bool AnyOf(Predicate&& match) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) { return match(e.item); });
  }

  size_t size() const { return heap_.size(); }

 private:
  struct Entry {
    double due;
    std::uint64_t sequence;
    Item item;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
  }

  std::vector<Entry> heap_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace platform

#pragma once
// The components one per-frame callback goes to, kept in the frame order (objects in the
// order they joined the world, each object's components in the order they were added) as
// components come and go, so a frame visits only what has that callback. Internal to World.
//
// Components may join or leave while the list is being walked: one that leaves is passed
// over from then on; one that joins behind the walk's position waits for the next walk, one
// ahead of it is reached in this one, as a walk over the objects themselves would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class WalkList {
 public:
  struct Key {
    std::uint64_t object = 0;
    std::uint64_t component = 0;
    bool operator<(const Key& o) const { return object != o.object ? object < o.object : component < o.component; }
    bool operator==(const Key& o) const = default;
  };

  void Add(Component* c, Key key) {
    auto at =
        std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
    size_t index = size_t(at - entries_.begin());
    if (at != entries_.end() && at->key == key) {
      at->component = c;  // a left one coming back before the list was compacted
    } else {
      entries_.insert(at, Entry{key, c});
      for (size_t& cursor : cursors_)
        if (index <= cursor) ++cursor;
    }
    ++live_;
  }

  void Remove(Key key) {
    auto at =
        std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
    if (at == entries_.end() || !(at->key == key) || !at->component) return;
    at->component = nullptr;  // compacted after the next walk
    --live_;
  }

  // Calls `call` on every listed component in order.
  template <class F>
  void Walk(F&& call) {
    // A walk may start inside another (a frame run from a callback): each has its cursor.
    const size_t depth = cursors_.size();
    cursors_.push_back(0);
    for (; cursors_[depth] < entries_.size(); ++cursors_[depth])
      if (Component* c = entries_[cursors_[depth]].component) call(*c);
    cursors_.pop_back();
    if (cursors_.empty() && live_ != entries_.size()) Compact();
  }

  size_t size() const { return live_; }

 private:
  struct Entry {
    Key key;
    Component* component = nullptr;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.component; });
  }

  std::vector<Entry> entries_;
  size_t live_ = 0;
  std::vector<size_t> cursors_;  // of the walks under way, outermost first
};

}  // namespace engine

/*
 * Keeps delayed calls in a map ordered by due time and then by a rising sequence number, so calls
 * due together run in the order they were scheduled. A count per target lets cancelling and
 * querying skip the walk for components with nothing pending; Schedule and Erase keep it in step
 * with the map.
 */
#include "engine/scene/DelayedCalls.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/Component.h"

namespace engine {

void DelayedCalls::Schedule(Component& target, const OpInfo& op, double due, double repeatRate) {
  calls_.emplace(Key{due, nextSeq_++}, Call{&target, &target, &op, repeatRate});
  ++perTarget_[&target];
}

void DelayedCalls::Erase(std::map<Key, Call>::iterator it) {
  // The raw pointer serves as the key because the reference beside it may already be null.
  // Dropping a count at zero keeps the early exits working.
  auto count = perTarget_.find(it->second.raw);
  if (count != perTarget_.end() && --count->second == 0) perTarget_.erase(count);
  calls_.erase(it);
}

void DelayedCalls::Cancel(const Component& target, const OpInfo& op) {
  if (!perTarget_.count(&target)) return;
  for (auto it = calls_.begin(); it != calls_.end();) {
    // Taken first, since erasing invalidates the iterator.
    auto next = std::next(it);
    if (it->second.raw == &target && it->second.op == &op) Erase(it);
    it = next;
  }
}

void DelayedCalls::CancelAll(const Component& target) {
  if (!perTarget_.count(&target)) return;
  for (auto it = calls_.begin(); it != calls_.end();) {
    auto next = std::next(it);
    if (it->second.raw == &target) Erase(it);
    it = next;
  }
}

bool DelayedCalls::IsPending(const Component& target, const OpInfo& op) const {
  if (!perTarget_.count(&target)) return false;
  for (const auto& [key, call] : calls_)
    if (call.raw == &target && call.op == &op) return true;
  return false;
}

void DelayedCalls::RunDue(double now) {
  // Entries added or moved during this pass get this number or higher, so an operation that
  // reschedules itself with no delay cannot keep the loop running.
  const std::uint64_t firstNew = nextSeq_;
  while (!calls_.empty()) {
    auto it = calls_.begin();
    // New calls always sort after the old due ones, so the first new one ends the pass.
    if (it->first.first > now + 1e-9 || it->first.second >= firstNew) break;
    Component* target = it->second.target.get();
    if (!target || target->destroying()) {
      Erase(it);
      continue;
    }
    const OpInfo& op = *it->second.op;
    if (it->second.repeatRate > 0) {
      // The same entry moved to its next time, so a repeating call allocates nothing.
      auto node = calls_.extract(it);
      // Counted from the due time, not from now, so lateness does not add up: due at 2.0 with rate
      // 0.5 and run at 2.1, it is next due at 2.5.
      node.key() = Key{node.key().first + node.mapped().repeatRate, nextSeq_++};
      calls_.insert(std::move(node));
    } else {
      Erase(it);
    }
    // Called last, when the map is consistent again, so the operation may schedule or cancel
    // calls, its own repeat included.
    op.call(*target, {});
  }
}

void DelayedCalls::Clear() {
  calls_.clear();
  perTarget_.clear();
}

}  // namespace engine

#pragma once
// The trigger pairs and solid contacts the physics world remembers from step to step, and
// the calls that tell components about them. Internal to engine/physics.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

struct ColliderState;

// Two colliders by instance id, lower first: a stable order for every event.
struct PairKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  auto operator<=>(const PairKey&) const = default;
};

inline PairKey KeyOf(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

struct TriggerPair {
  PairKey key;
  Ref<Collider> low;  // the collider with the lower id
  Ref<Collider> high;
  // What physics keeps of each: the pair is dropped when either leaves, so these hold as
  // long as it is kept.
  ColliderState* lowState = nullptr;
  ColliderState* highState = nullptr;
  bool announced = false;    // "entered" was sent, so a "left" is owed
  bool swept = false;        // met only by a sweep: not inside at the end of the step
  bool fresh = false;        // began in this step
  std::uint64_t met = 0;     // the step that last found it
  std::uint64_t quiet = 0;   // the structure epoch at which nobody heard its stays
  std::uint64_t stayed = 0;  // the step that last found it still inside
};

// The pairs sorted by key: kept from step to step and changed in place, so a step that
// changes nothing allocates nothing.
class TriggerPairs {
 public:
  TriggerPair* Find(const PairKey& key) {
    auto it = LowerBound(key);
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
  }
  bool Contains(const PairKey& key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const TriggerPair& p, const PairKey& k) { return p.key < k; });
    return it != pairs_.end() && it->key == key;
  }
  TriggerPair& Insert(const PairKey& key) {
    auto it = LowerBound(key);
    if (it != pairs_.end() && it->key == key) return *it;
    TriggerPair& p = *pairs_.insert(it, TriggerPair{});
    p.key = key;
    return p;
  }
  template <class Pred>
  void EraseIf(Pred&& pred) {
    std::erase_if(pairs_, pred);
  }
  std::vector<TriggerPair>::iterator begin() { return pairs_.begin(); }
  std::vector<TriggerPair>::iterator end() { return pairs_.end(); }
  size_t size() const { return pairs_.size(); }

 private:
  std::vector<TriggerPair>::iterator LowerBound(const PairKey& key) {
    return std::lower_bound(pairs_.begin(), pairs_.end(), key,
                            [](const TriggerPair& p, const PairKey& k) { return p.key < k; });
  }
  std::vector<TriggerPair> pairs_;
};

enum class TriggerCall { Entered, Stays, Left };

// Tells both parties (and their bodies' objects) about each other. With `live` given, the
// pair must still be in it before each call: a pair a callback has ended gets no more.
void SendTrigger(TriggerCall call, Collider& a, Collider& b, const TriggerPairs* live = nullptr);

// Whether any component of either party (or their bodies' objects) may hear the call: one
// on, not being destroyed, and not known to lack it. Stays stop going to a pair nobody hears
// until the scene's structure changes (World::structureEpoch).
bool AnyoneHears(TriggerCall call, Collider& a, Collider& b);

// Tells one side of a new contact (and its body's object); `collision` names the other.
void SendCollision(Collider& self, const Collision& collision);

}  // namespace engine

#pragma once
// The trigger pairs and solid contacts the physics world remembers from step to step, and
// the calls that tell components about them. Internal to engine/physics.
#include <compare>
#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

// Two colliders by instance id, lower first: a stable order for every event.
struct PairKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  auto operator<=>(const PairKey&) const = default;
};

inline PairKey KeyOf(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

struct TriggerPair {
  Ref<Collider> low;  // the collider with the lower id
  Ref<Collider> high;
  bool announced = false;  // "entered" was sent, so a "left" is owed
  bool swept = false;      // met only by a sweep: not inside at the end of the step
};

using TriggerPairs = std::map<PairKey, TriggerPair>;

enum class TriggerCall { Entered, Stays, Left };

// Tells both parties (and their bodies' objects) about each other. With `live` given, the
// pair must still be in it before each call: a pair a callback has ended gets no more.
void SendTrigger(TriggerCall call, Collider& a, Collider& b, const TriggerPairs* live = nullptr);

// Tells one side of a new contact (and its body's object); `collision` names the other.
void SendCollision(Collider& self, const Collision& collision);

}  // namespace engine

#pragma once
// Questions put to the Bullet world on behalf of one collider or a ray, answered in terms
// of registered colliders. Internal to engine/physics.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsState.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

namespace engine {

class GameObject;

class StaticSolids;

// What a probe can meet, looked at one by one instead of walking the broadphase: every
// trigger in the world (all standalone) in order of the low x of its bounds, and for a
// trigger probe also the static solids filed by squares and every body.
struct Neighbours {
  const std::vector<TriggerBounds>* triggers = nullptr;
  // With these, a probe keeps the triggers on no body that are near it from step to step and
  // looks at those and the ones on bodies (`carried`) only.
  const std::vector<const TriggerBounds*>* carried = nullptr;
  std::uint64_t stillEpoch = 0;    // changes whenever a trigger on no body joins, leaves or moves
  StaticSolids* solids = nullptr;  // null while they are changing: a trigger walks the broadphase
  std::uint64_t solidsEpoch = 0;   // changes whenever the solids are filed again
  const std::vector<std::unique_ptr<BodyState>>* bodies = nullptr;
  std::vector<const btBroadphaseProxy*>* scratch = nullptr;  // kept by the caller to spare allocations
};

// Colliders the probe's shape overlaps at its current pose that it may sense as a pair: the
// same as Bullet's contact test against the whole world finds, in no particular order.
void FindOverlaps(btCollisionWorld& world, ColliderState& probe, std::vector<ColliderState*>& out,
                  const Neighbours* near = nullptr);

// Colliders it may sense that its shape meets on the straight way from `from` to `to`.
void FindSwept(btCollisionWorld& world, const ColliderState& mover, const btTransform& from, const btTransform& to,
               std::vector<ColliderState*>& out);

// A ray through the broadphase that answers boxes, spheres and compounds of them exactly,
// far cheaper than Bullet's general convex cast, which stays for any other shape. As Bullet
// does, a ray starting inside a shape does not hit it. Subclasses pick the objects and take
// the hits; `limit` (a fraction of the way) drops whatever lies beyond it.
class RayTrace : public btBroadphaseRayCallback {
 public:
  RayTrace(const btVector3& from, const btVector3& to);
  // Traces the whole ray through the world's broadphase.
  void Run(const btCollisionWorld& world);
  // Traces it through these broadphase leaves only (GatherProxies found them for a box
  // around the ray), each tested as Run's walk tests it.
  void RunOver(const std::vector<const btBroadphaseProxy*>& proxies);
  void RunOver(const btBroadphaseProxy* proxy);

  bool process(const btBroadphaseProxy* proxy) override;
  virtual bool Accept(const btCollisionObject& object) = 0;
  // child: the member of a compound, else -1; normal: world, outward, unit.
  virtual void Hit(const btCollisionObject& object, int child, btScalar fraction, const btVector3& normal) = 0;

  const btVector3 from, to;
  btScalar limit = 1;

 private:
  void TestShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child);
  btVector3 lo_, hi_;  // around the ray
};

// The broadphase leaves whose bounds meet the box lo..hi, in the order a ray walks them.
// `wanted` drops objects no ray asking later would test anyway.
template <typename Wanted>
void GatherProxies(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi, Wanted wanted,
                   std::vector<const btBroadphaseProxy*>& out) {
  struct Collect final : btBroadphaseAabbCallback {
    Collect(Wanted& wanted, std::vector<const btBroadphaseProxy*>& out) : wanted(wanted), out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
      if (wanted(*static_cast<const btCollisionObject*>(proxy->m_clientObject))) out.push_back(proxy);
      return true;
    }
    Wanted& wanted;
    std::vector<const btBroadphaseProxy*>& out;
  } collect(wanted, out);
  out.clear();
  const_cast<btBroadphaseInterface*>(world.getBroadphase())->aabbTest(lo, hi, collect);
}

// Ranges of numbers filed under 64-bit keys, looked up far more often than filled: open
// addressing in a table of a power of two, so that a look-up is a multiplication and mostly
// one cache line.
class RangeTable {
 public:
  struct Range {
    std::uint32_t begin = 0, end = 0;  // an empty range: a free slot
  };
  // Room for `count` keys; what was there goes.
  void Reset(size_t count);
  // Keys are added once each, with a range that is not empty.
  void Add(std::uint64_t key, Range range);
  const Range* Find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.range.begin == slot.range.end) return nullptr;
      if (slot.key == key) return &slot.range;
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    Range range;
  };
  size_t Home(std::uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_; }
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 63;
};

// The static solids (standalone colliders that are no trigger) filed by the squares of a
// grid over the ground that their broadphase bounds reach into, so that a ray tests only
// the solids of the squares it crosses instead of walking the broadphase's trees. Built
// from the colliders as they stand; whoever owns it builds it again after any of them joins,
// leaves or moves.
class StaticSolids {
 public:
  void Build(const std::vector<std::unique_ptr<ColliderState>>& colliders);
  // Traces the ray through the solids of the squares it crosses and through `bodies`: the
  // same hits as a walk of the broadphase that takes no triggers. False, having traced
  // nothing, for a ray that crosses too many squares.
  bool Trace(RayTrace& ray, const std::vector<std::unique_ptr<BodyState>>& bodies);
  // The broadphase leaves of the solids filed under the squares the box lo..hi reaches into,
  // and of `bodies`, each once: every solid whose bounds meet the box, and some more. False,
  // having gathered nothing, for a box over too many squares.
  bool Gather(const btVector3& lo, const btVector3& hi, const std::vector<std::unique_ptr<BodyState>>& bodies,
              std::vector<const btBroadphaseProxy*>& out);

 private:
  static constexpr float kSquare = 16;     // metres
  static constexpr int kMaxSquares = 256;  // crossed by one ray, else the trees are walked
  std::vector<const btBroadphaseProxy*> solids_;
  std::vector<std::uint32_t> seen_;  // the trace that last tested each solid
  std::uint32_t trace_ = 0;
  std::vector<std::uint32_t> filed_;       // solid indices by square
  RangeTable squares_;                     // the range of each square's solids in filed_
  std::vector<std::uint32_t> everywhere_;  // solids too big to file: tested by every ray
};

// Every collider on the segment whose layer is in the mask, unsorted.
// With `solids` (up to date) and `bodies` given, a ray that takes no triggers goes through
// those instead of the broadphase.
void CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, LayerMask mask,
             bool hitTriggers, std::vector<RaycastHit>& out, StaticSolids* solids = nullptr,
             const std::vector<std::unique_ptr<BodyState>>* bodies = nullptr);
// The nearest of them (the lower instance id of two at the same distance), without sorting.
// `skip`: no collider on that object or below it.
std::optional<RaycastHit> CastRayNearest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                         LayerMask mask, bool hitTriggers, StaticSolids* solids = nullptr,
                                         const std::vector<std::unique_ptr<BodyState>>* bodies = nullptr,
                                         const GameObject* skip = nullptr);

}  // namespace engine

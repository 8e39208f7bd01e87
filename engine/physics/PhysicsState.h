#pragma once
// What the physics world keeps for each registered collider and rigid body: the Bullet
// objects and the values last copied into them, so a step touches only what changed.
// Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
struct BodyState;

// Which layers collide with which: bit b of rows[a] is set when layers a and b collide.
struct LayerMatrix {
  std::array<unsigned, 32> rows;
  LayerMatrix() { rows.fill(0xffffffffu); }
  bool Collide(int a, int b) const { return (rows[a & 31] >> (b & 31)) & 1u; }
};

// Tags on btCollisionObject::userIndex telling what its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderState;

// A trigger and its bounds in the broadphase, kept side by side for a quick look at many.
struct TriggerBounds {
  btVector3 lo, hi;
  ColliderState* trigger;
  bool carried = false;  // on a body: it moves with it
};

// The triggers on no body whose bounds come within a margin of a probe's, kept while none of
// them changes (their epoch holds) and the probe's bounds stay within lo..hi.
struct NearTriggers {
  std::uint64_t epoch = ~std::uint64_t(0);
  btVector3 lo{0, 0, 0}, hi{0, 0, 0};
  std::vector<TriggerBounds> still;
};

// The static solids filed under the squares a moving trigger's bounds came within a margin
// of, kept while the solids stay as they were filed (their epoch holds) and its bounds stay
// within lo..hi.
struct NearSolids {
  std::uint64_t epoch = ~std::uint64_t(0);
  btVector3 lo{0, 0, 0}, hi{0, 0, 0};
  std::vector<const btBroadphaseProxy*> solids;
};

struct ColliderState {
  Collider* collider = nullptr;
  std::uint64_t id = 0;  // the collider's instance id: a stable order for pairs and events
  const LayerMatrix* matrix = nullptr;

  std::unique_ptr<btConvexShape> shape;       // user pointer: this state
  std::unique_ptr<btCollisionObject> object;  // standalone object; null while part of a body
  BodyState* body = nullptr;                  // the attached body (triggers stay standalone)
  bool inWorld = false;                       // shape present in Bullet, standalone or in a body

  // What the shape was built from.
  std::array<float, 4> params{};
  Vec3 scale{0};
  bool isTrigger = false;
  int layer = 0;
  Vec3 center{0};

  std::uint64_t stamp = 0;                            // the transform's change stamp when last copied
  bool synced = false;                                // copied at least once
  btTransform pose = btTransform::getIdentity();      // world pose now
  btTransform prevPose = btTransform::getIdentity();  // world pose at the end of the last step
  bool hasPrevPose = false;
  bool moved = false;             // pose, shape or filtering changed this step: its pairs are redone
  bool noSweep = false;           // teleported: no sweep this step
  NearTriggers near;              // as a probe that moves
  NearSolids nearSolids;          // as a trigger that moves
  bool recheck = false;           // its settings are read again at the next sync
  struct Watch* watch = nullptr;  // of its object
};

// The factor Bullet's damping scales a velocity by in a step, (1 - damping) to the power of
// the step's length, kept while the damping and the step stay as they were.
struct DampingFactor {
  btScalar damping = -1, step = 0, factor = 1;
  btScalar Of(btScalar d, btScalar seconds) {
    if (d != damping || seconds != step) {
      damping = d;
      step = seconds;
      factor = btPow(btScalar(1) - d, seconds);
    }
    return factor;
  }
};

struct BodyState {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;    // user pointer: this state
  std::vector<ColliderState*> members;  // the solid colliders making up the compound

  // What Bullet was given last.
  bool kinematic = false;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0;
  bool useGravity = true;
  Vec3 centerOfMass{0};
  std::array<bool, 3> freezePosition{false, false, false};
  std::array<bool, 3> freezeRotation{false, false, false};
  Vec3 scale{1};
  bool massDirty = true;
  unsigned layerBits = 0;    // layers of the members
  unsigned collideBits = 0;  // layers any member collides with

  std::uint64_t stamp = 0;
  bool synced = false;
  btVector3 velocityBeforeStep{0, 0, 0};
  DampingFactor linearDamping, angularDamping;
  // The body's broadphase bounds at its pose (the contact threshold included) as the last
  // write-back found them, with that pose and the compound's revision then.
  btTransform boundsPose = btTransform::getIdentity();
  btVector3 boundsLo{0, 0, 0}, boundsHi{0, 0, 0};
  int boundsRevision = -1;
  // Whether those bounds are still the ones at the body's pose: the same pose, bit for bit,
  // and the same compound.
  bool BoundsHold() const {
    if (boundsRevision != compound->getUpdateRevision()) return false;
    const btTransform& pose = body->getWorldTransform();
    for (int i = 0; i < 3; ++i)
      if (std::memcmp(pose.getBasis()[i].m_floats, boundsPose.getBasis()[i].m_floats, 3 * sizeof(btScalar)) != 0)
        return false;
    return std::memcmp(pose.getOrigin().m_floats, boundsPose.getOrigin().m_floats, 3 * sizeof(btScalar)) == 0;
  }
  struct Watch* watch = nullptr;  // of its object
};

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// The collider a Bullet object stands for; childIndex picks a member of a body's compound.
ColliderState* ColliderOf(const btCollisionObject* object, int childIndex);
inline ColliderState* ColliderOf(const btCollisionShape* shape) {
  return static_cast<ColliderState*>(shape->getUserPointer());
}
inline BodyState* BodyOf(const btCollisionObject* object) {
  return object->getUserIndex() == kBodyObject ? static_cast<BodyState*>(object->getUserPointer()) : nullptr;
}

// True when these two colliders report each other as a trigger pair.
bool MaySense(const ColliderState& a, const ColliderState& b);

}  // namespace engine

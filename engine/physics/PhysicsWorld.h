#pragma once
// The physics system: keeps a Bullet world in step with the scene and reports triggers and
// contacts. Each physics step:
//
//   1. bodies and colliders whose transform changed since the last step (their transforms
//      are watched, so only those are looked at) are moved in Bullet; kinematic bodies
//      follow their transform
//   2. Bullet advances by exactly one step of the step length
//   3. dynamic bodies write their pose back to their transform
//   4. trigger overlaps are worked out for every collider that moved, then sent:
//      OnTriggerLeft, then OnTriggerEntered, then OnTriggerStays (every step while inside)
//   5. solid contacts that began this step send OnCollisionEntered to both sides; a solid
//      contact needs a dynamic body on one side (kinematic and static solids pass through
//      each other unreported; make one of them a trigger to hear about it)
//
// Each party of a trigger pair (a trigger and any collider, or two triggers) is told about
// the other; when a party's collider sits below the object of its rigid body, that body's
// object is told as well, with the same argument. A collider never senses colliders on its
// own object or of its own rigid body. Only enabled, started components on active objects
// that are not being destroyed are called.
//
// A collider that is disabled, deactivated or destroyed while in a trigger produces the
// "left" calls at once, from its OnDisabled, while it is still alive to be passed along.
//
// Fast movers: every collider that moved since the last step further than its own thickness
// along the way, with or without a rigid body, is also swept in a straight line from its
// previous to its new position (at its new rotation) against the others, so it "enters" a
// thin trigger it crossed completely within one step (and "leaves" it in the next step). A
// slower one's old and new places overlap and leave nothing between them it could cross;
// only a trigger smaller than that step, standing beside the way, could go unseen.
// Limits: the sweep ignores rotation during the step and treats the other party as standing
// at its new pose; two solids rely on Bullet's own swept-sphere motion clamping instead.
// Rigidbody::Teleport (or Teleported here) skips the sweep for a deliberate jump.
//
// Layers: a collider uses its object's layer; SetLayersCollide switches pairs of layers off
// for contacts, triggers and sweeps alike. Ray casts filter by their own mask instead.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/System.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelVehicles;

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  void OnPhysicsStep(World& world, float stepSeconds) override;

  // The collision matrix, symmetric; every pair of layers collides at first.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // The nearest collider on the ray, and every one sorted by distance. The direction need
  // not be unit length; a zero direction hits nothing. Triggers only with hitTriggers.
  // Colliders moved by hand since the last step are brought up to date first.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  // The nearest solid on the ray that is not on `own` or below it: the first of RaycastAll's
  // hits past those, without gathering and sorting them all.
  std::optional<RaycastHit> RaycastPast(const GameObject& own, const Vec3& origin, const Vec3& direction,
                                        float maxDistance, LayerMask mask);

  // Shape queries for things moved by hand (a ship steered by its controller): `shape` is a
  // solid collider on the object being moved, posed as its object would be at `position` /
  // `rotation`. Only solids on layers in `mask` count; the shape's own rigid body, its own
  // object and every trigger are ignored. Colliders moved by hand are brought up to date first.
  // The first solid met on the straight way from `from` to `to`, or none.
  std::optional<SweepHit> SweepShape(const Collider& shape, const Quat& rotation, const Vec3& from, const Vec3& to,
                                     LayerMask mask);
  // Every solid the shape overlaps at that pose, deepest first.
  std::vector<Penetration> Penetrations(const Collider& shape, const Vec3& position, const Quat& rotation,
                                        LayerMask mask);
  // Only the deepest of them, without building the list.
  std::optional<Penetration> DeepestPenetration(const Collider& shape, const Vec3& position, const Quat& rotation,
                                                LayerMask mask);

  // The object (and everything below it) was put somewhere new by hand: the next step does
  // not sweep its colliders along the way.
  void Teleported(GameObject& object);

  // Colliders and bodies join and leave through their OnEnabled / OnDisabled.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // A collider's settings were edited (Collider::SettingsChanged).
  void SettingsChanged(Collider& collider);
  // Copies a body's settings into Bullet now (every step does it anyway).
  void ApplyBodySettings(Rigidbody& body);

  // The wheels of wheeled bodies (engine/physics/WheelCollider.h), stepped before Bullet.
  WheelVehicles& wheels();

  // The live count of what Bullet holds, for tests and the debug overlay.
  size_t colliderCount() const;
  size_t bodyCount() const;
  size_t triggerPairCount() const;

  struct Impl;

 private:
  std::optional<Penetration> FindPenetrations(const Collider& shape, const Vec3& position, const Quat& rotation,
                                              LayerMask mask, std::vector<Penetration>* all);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

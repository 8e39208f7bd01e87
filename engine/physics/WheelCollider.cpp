#include "engine/physics/WheelCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/data/Registry.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// ---------------------------------------------------------------- the component

WheelCollider::WheelCollider(const WheelCollider& other)
    : Component(other),
      center(other.center),
      radius(other.radius),
      suspensionDistance(other.suspensionDistance),
      suspensionStiffness(other.suspensionStiffness),
      suspensionDamping(other.suspensionDamping),
      suspensionCompression(other.suspensionCompression),
      frictionSlip(other.frictionSlip),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle) {}

WheelCollider::~WheelCollider() {
  if (physics_) physics_->wheels().Remove(*this);
}

Vec3 WheelCollider::WorldCenter() const { return transform().TransformPoint(center); }

void WheelCollider::OnEnabled() {
  if (auto* physics = world().GetSystem<PhysicsWorld>()) {
    physics_ = physics;
    physics->wheels().Add(*this);
  }
}

void WheelCollider::OnDisabled() {
  if (physics_) physics_->wheels().Remove(*this);
  physics_ = nullptr;
  // Clears the last results so a disabled wheel does not go on reporting ground or speed;
  // groundPoint_ keeps its old value.
  grounded_ = false;
  rpm_ = 0;
}

ENGINE_COMPONENT(WheelCollider) {
  r.Field("center", &WheelCollider::center);
  r.Field("radius", &WheelCollider::radius);
  r.Field("suspensionDistance", &WheelCollider::suspensionDistance);
  r.Field("suspensionStiffness", &WheelCollider::suspensionStiffness);
  r.Field("suspensionDamping", &WheelCollider::suspensionDamping);
  r.Field("suspensionCompression", &WheelCollider::suspensionCompression);
  r.Field("frictionSlip", &WheelCollider::frictionSlip);
  r.Field("motorTorque", &WheelCollider::motorTorque);
  r.Field("brakeTorque", &WheelCollider::brakeTorque);
  r.Field("steerAngle", &WheelCollider::steerAngle);
}

// ---------------------------------------------------------------- the vehicles

namespace {

constexpr float kMinRadius = 0.01f;
constexpr float kRotationDamping = 0.99f;  // what is left of a wheel's last turn each step
constexpr float kMaxSuspensionForcePerMass = 200;
constexpr float kRaySlack = 0.05f;  // metres around the wheels' rays, for rounding
// Metres around the wheels' rays that the static solids near a vehicle are gathered for: it
// drives about that far before they are gathered again.
constexpr float kNearSlack = 4;
// How much of the sideways grip's push turns the body about its up axis, and how much of the
// body's sliding one step's side impulse takes away.
constexpr float kRollInfluence = 0.1f;
constexpr float kSideDamping = 0.2f;

// The nearest enabled rigid body at or above the wheel, as a collider finds its own.
Rigidbody* BodyAbove(const WheelCollider& wheel) {
  for (GameObject* o = &wheel.gameObject(); o; o = o->parent()) {
    // An object being destroyed is passed over, but the search goes on to its parents.
    if (o->destroyPending()) continue;
    for (Rigidbody* body : o->GetComponents<Rigidbody>())
      if (body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

// A wheel's centre and its object's turn in its body's object, through the objects between
// them (none when the wheel is on the body's object itself).
struct Placement {
  Vec3 point;
  Quat turn;
};
Placement PlaceIn(const GameObject& bodyObject, const WheelCollider& wheel) {
  Placement p{wheel.center, Quat(1, 0, 0, 0)};
  for (const GameObject* o = &wheel.gameObject(); o && o != &bodyObject; o = o->parent()) {
    const Transform& t = o->transform;
    p.point = t.localPosition() + t.localRotation() * (t.localScale() * p.point);
    p.turn = t.localRotation() * p.turn;
  }
  return p;
}

}  // namespace

// One wheel of a vehicle in a step: what the step is given, what it works out on the way, and
// the tyre's last turn, which it carries to the next step. The vehicle's step follows Bullet's
// raycast vehicle step for step (the ground counting as fixed), so that a car drives as it
// did when Bullet stepped it, without working out a wheel's frame twice or anything nobody
// reads.
struct WheelRun {
  // Given, in the chassis' frame.
  btVector3 connection{0, 0, 0};  // the hard point: the wheel's centre, spring compressed
  btVector3 direction{0, -1, 0};  // down the suspension
  btVector3 axleLocal{-1, 0, 0};
  float restLength = 0, maxTravel = 0, radius = 0;
  float stiffness = 0, dampingRelaxation = 0, dampingCompression = 0, frictionSlip = 0, maxSuspensionForce = 0;
  float engineForce = 0, brake = 0, steering = 0;

  // In the world, this step.
  btVector3 hardPoint{0, 0, 0};
  btVector3 directionWorld{0, -1, 0};
  btVector3 axleWorld{-1, 0, 0};
  btVector3 contactPoint{0, 0, 0};  // where the ray met the ground, or its end
  btVector3 contactNormal{0, 1, 0};
  bool inContact = false;
  float suspensionLength = 0;
  float relativeVelocity = 0;  // of the body along the suspension, at the contact
  float clippedInvContactDotSuspension = 1;
  float suspensionForce = 0;
  btVector3 axle{0, 0, 0};     // along the ground
  btVector3 forward{0, 0, 0};  // along the ground
  float sideImpulse = 0, forwardImpulse = 0, skid = 1;

  // Carried on.
  float deltaRotation = 0;  // the last step's turn, damped
  // The wheel's place in its body's object (centre, then direction and axle above), kept while
  // what it comes from stays as it was: the centre and, for a wheel on a child of the body's
  // object, the child's own place.
  const GameObject* placedIn = nullptr;  // the body's object, when kept
  Vec3 point{0};
  Vec3 placedCenter{0}, placedPosition{0}, placedScale{0};
  Quat placedRotation{1, 0, 0, 0};
};

// Finds the ground under one wheel: solids only, never the vehicle's own, and only layers
// that the wheel's layer collides with. Rather than walk the whole broadphase for every
// wheel, the vehicle's step starts from a box around all its wheels' rays: the static solids
// near it are gathered once and kept while the rays stay inside their box and no static solid
// joins, leaves or moves; the bodies, which move every step, are picked for the box anew.
struct WheelRaycaster {
  btDynamicsWorld* world = nullptr;
  const BodyState* self = nullptr;
  const LayerMatrix* matrix = nullptr;
  int layer = 0;
  const std::vector<std::unique_ptr<BodyState>>* bodies = nullptr;

  btVector3 raysLo{0, 0, 0}, raysHi{0, 0, 0};  // this step's rays, while `stepping`
  bool stepping = false;
  std::vector<const btBroadphaseProxy*> near;        // static solids meeting nearLo..nearHi
  std::vector<const btBroadphaseProxy*> nearBodies;  // bodies meeting raysLo..raysHi
  btVector3 nearLo{0, 0, 0}, nearHi{0, 0, 0};
  std::uint64_t nearEpoch = 0;
  bool haveNear = false;

  bool Wants(const btCollisionObject& object) const {
    if (const BodyState* body = BodyOf(&object))
      return body != self && (matrix->rows[layer & 31] & body->layerBits) != 0;
    const ColliderState* c = ColliderOf(&object, -1);
    return c && !c->isTrigger && matrix->Collide(layer, c->layer);
  }

  static bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& boxLo, const btVector3& boxHi) {
    for (int i = 0; i < 3; ++i)
      if (lo[i] < boxLo[i] || hi[i] > boxHi[i]) return false;
    return true;
  }

  // Before the vehicle's step: lo..hi holds every ray its wheels will cast.
  void BeginStep(const btVector3& lo, const btVector3& hi, std::uint64_t solidsEpoch) {
    // A little slack, so that rounding never puts a ray outside (one that is is cast through
    // the whole broadphase instead).
    const btVector3 slack(kRaySlack, kRaySlack, kRaySlack);
    raysLo = lo - slack;
    raysHi = hi + slack;
    stepping = true;
    if (!haveNear || nearEpoch != solidsEpoch || !Inside(raysLo, raysHi, nearLo, nearHi)) {
      const btVector3 reach(kNearSlack, kNearSlack, kNearSlack);
      nearLo = raysLo - reach;
      nearHi = raysHi + reach;
      nearEpoch = solidsEpoch;
      haveNear = true;
      GatherProxies(
          *world, nearLo, nearHi, [this](const btCollisionObject& o) { return !BodyOf(&o) && Wants(o); }, near);
    }
    const btDbvtVolume rays = btDbvtVolume::FromMM(raysLo, raysHi);
    nearBodies.clear();
    for (const auto& b : *bodies) {
      const auto* proxy = static_cast<const btDbvtProxy*>(b->body->getBroadphaseHandle());
      if (proxy && Intersect(proxy->leaf->volume, rays) && Wants(*b->body)) nearBodies.push_back(proxy);
    }
  }

  struct Closest final : RayTrace {
    Closest(const btVector3& from, const btVector3& to, const WheelRaycaster& owner)
        : RayTrace(from, to), owner(owner) {}
    bool Accept(const btCollisionObject& object) override { return owner.Wants(object); }
    void Hit(const btCollisionObject& object, int, btScalar fraction, const btVector3& normal) override {
      if (hit && fraction >= limit) return;
      hit = &object;
      limit = fraction;
      hitNormal = normal;
    }
    const WheelRaycaster& owner;
    const btCollisionObject* hit = nullptr;
    btVector3 hitNormal{0, 1, 0};
  };

  // The nearest ground on the way from..to: where, its unit normal and the fraction of the way.
  bool Cast(const btVector3& from, const btVector3& to, btVector3& point, btVector3& normal, btScalar& fraction) {
    Closest ray(from, to, *this);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    if (stepping && Inside(lo, hi, raysLo, raysHi)) {
      ray.RunOver(near);
      ray.RunOver(nearBodies);
    } else {
      ray.Run(*world);
    }
    if (!ray.hit) return false;
    point = from.lerp(to, ray.limit);
    normal = ray.hitNormal.fuzzyZero() ? btVector3(0, 1, 0) : ray.hitNormal.normalized();
    fraction = ray.limit;
    return true;
  }
};

namespace {

// The wheel's axle as the tyre holds it: turned by the steering about the wheel's up axis. (The
// tyre's roll turns the wheel about the axle itself, which leaves the axle where it is.)
btVector3 SteeredAxle(const WheelRun& w) {
  if (w.steering == 0) return w.axleWorld;
  return btMatrix3x3(btQuaternion(-w.directionWorld, w.steering)) * w.axleWorld;
}

// The impulse along `normal` at `point` that takes a fifth of the body's velocity there along
// it away, against the fixed ground.
btScalar SideImpulse(const btRigidBody& body, const btVector3& point, const btVector3& normal) {
  if (normal.length2() > btScalar(1.1)) return 0;
  const btVector3 relPos = point - body.getCenterOfMassPosition();
  const btVector3 velocity = body.getVelocityInLocalPoint(relPos);
  const btVector3 aJ = body.getCenterOfMassTransform().getBasis().transpose() * relPos.cross(normal);
  const btVector3 minvJt = body.getInvInertiaDiagLocal() * aJ;
  const btScalar jacobian = body.getInvMass() + minvJt.dot(aJ);
  const btScalar inverse = btScalar(1.) / jacobian;
  const btScalar relativeVelocity = normal.dot(velocity);
  return -kSideDamping * relativeVelocity * inverse;
}

// The rolling tyre's impulse along `direction` at `point` that stops the body there, shared
// among the wheels on the ground and at most maxImpulse either way.
btScalar RollingImpulse(const btRigidBody& body, const btVector3& point, const btVector3& direction,
                        btScalar maxImpulse, int wheelsOnGround) {
  const btScalar inverse = 1.f / body.computeImpulseDenominator(point, direction);
  const btVector3 velocity = body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
  btScalar j = -direction.dot(velocity) * inverse / btScalar(wheelsOnGround);
  btSetMin(j, maxImpulse);
  btSetMax(j, -maxImpulse);
  return j;
}

// Impulses on one body that do not depend on each other, added up and applied at once: the
// body's velocities change as they would with each applied in turn, with one turn of the
// inertia tensor instead of one for each.
struct Impulses {
  btVector3 linear{0, 0, 0};
  btVector3 torque{0, 0, 0};
  void Add(const btRigidBody& body, const btVector3& impulse, const btVector3& relPos) {
    linear += impulse;
    torque += relPos.cross(impulse * body.getLinearFactor());
  }
  void ApplyTo(btRigidBody& body) const {
    if (body.getInvMass() == 0) return;
    body.applyCentralImpulse(linear);
    body.applyTorqueImpulse(torque);
  }
};

// One step of a vehicle whose wheels' hard points, directions and rays are set: the rays find
// the ground, the springs and dampers push the body up, the tyres grip sideways and drive or
// brake along the ground, and the wheels turn as the body rolls over it.
void StepVehicle(btRigidBody& chassis, std::vector<WheelRun>& wheels, WheelRaycaster& rays, btScalar step) {
  for (WheelRun& w : wheels) {
    w.inContact = false;
    btVector3 point, normal;
    btScalar fraction = 0;
    // contactPoint holds the ray's end until the ray meets something.
    if (rays.Cast(w.hardPoint, w.contactPoint, point, normal, fraction)) {
      const btScalar rayLength = w.restLength + w.radius;
      w.contactNormal = normal;
      w.inContact = true;
      w.suspensionLength = fraction * rayLength - w.radius;
      const btScalar shortest = w.restLength - w.maxTravel * btScalar(0.01);
      const btScalar longest = w.restLength + w.maxTravel * btScalar(0.01);
      if (w.suspensionLength < shortest) w.suspensionLength = shortest;
      if (w.suspensionLength > longest) w.suspensionLength = longest;
      w.contactPoint = point;
      const btScalar denominator = w.contactNormal.dot(w.directionWorld);
      const btVector3 relPos = w.contactPoint - chassis.getCenterOfMassPosition();
      const btScalar projected = w.contactNormal.dot(chassis.getVelocityInLocalPoint(relPos));
      if (denominator >= btScalar(-0.1)) {
        w.relativeVelocity = 0;
        w.clippedInvContactDotSuspension = btScalar(1.0) / btScalar(0.1);
      } else {
        const btScalar inverse = btScalar(-1.) / denominator;
        w.relativeVelocity = projected * inverse;
        w.clippedInvContactDotSuspension = inverse;
      }
    } else {
      w.suspensionLength = w.restLength;
      w.relativeVelocity = 0;
      w.contactNormal = -w.directionWorld;
      w.clippedInvContactDotSuspension = 1;
    }
  }

  // The springs and dampers.
  const btScalar chassisMass = btScalar(1.) / chassis.getInvMass();
  for (WheelRun& w : wheels) {
    if (!w.inContact) {
      w.suspensionForce = 0;
      continue;
    }
    btScalar force = w.stiffness * (w.restLength - w.suspensionLength) * w.clippedInvContactDotSuspension;
    force -= (w.relativeVelocity < btScalar(0.0) ? w.dampingCompression : w.dampingRelaxation) * w.relativeVelocity;
    w.suspensionForce = force * chassisMass;
    if (w.suspensionForce < btScalar(0.)) w.suspensionForce = 0;
  }
  Impulses springs;
  for (WheelRun& w : wheels) {
    const btScalar force = std::min(w.suspensionForce, w.maxSuspensionForce);
    springs.Add(chassis, w.contactNormal * force * step, w.contactPoint - chassis.getCenterOfMassPosition());
  }
  springs.ApplyTo(chassis);

  // The tyres: sideways grip first, then driving or braking, both cut down together when the
  // tyre cannot hold them.
  int onGround = 0;
  for (WheelRun& w : wheels) {
    w.sideImpulse = 0;
    w.forwardImpulse = 0;
    if (!w.inContact) continue;
    ++onGround;
    w.axle = SteeredAxle(w);
    const btVector3& normal = w.contactNormal;
    w.axle -= normal * w.axle.dot(normal);
    w.axle.normalize();
    w.forward = normal.cross(w.axle);
    w.forward.normalize();
    w.sideImpulse = SideImpulse(chassis, w.contactPoint, w.axle);
  }
  bool sliding = false;
  for (WheelRun& w : wheels) {
    w.skid = 1;
    if (!w.inContact) continue;
    btScalar rolling = 0;
    if (w.engineForce != 0.f) {
      rolling = w.engineForce * step;
    } else if (w.brake != 0) {
      // With nothing to hold it back the tyre rolls freely: no impulse at all.
      rolling = RollingImpulse(chassis, w.contactPoint, w.forward, w.brake, onGround);
    }
    const btScalar most = w.suspensionForce * step * w.frictionSlip;
    w.forwardImpulse = rolling;
    const btScalar x = w.forwardImpulse * btScalar(0.5);
    const btScalar y = w.sideImpulse;
    const btScalar squared = x * x + y * y;
    if (squared > most * most) {
      sliding = true;
      w.skid *= most / btSqrt(squared);
    }
  }
  if (sliding)
    for (WheelRun& w : wheels)
      if (w.sideImpulse != btScalar(0.) && w.skid < btScalar(1.)) {
        w.forwardImpulse *= w.skid;
        w.sideImpulse *= w.skid;
      }
  Impulses tyres;
  const btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(1);
  for (WheelRun& w : wheels) {
    btVector3 relPos = w.contactPoint - chassis.getCenterOfMassPosition();
    if (w.forwardImpulse != btScalar(0.)) tyres.Add(chassis, w.forward * w.forwardImpulse, relPos);
    if (w.sideImpulse != btScalar(0.)) {
      relPos -= up * (up.dot(relPos) * (1.f - kRollInfluence));
      tyres.Add(chassis, w.axle * w.sideImpulse, relPos);
    }
  }
  tyres.ApplyTo(chassis);

  // The wheels turn with the ground passing under them.
  const btMatrix3x3& basis = chassis.getCenterOfMassTransform().getBasis();
  for (WheelRun& w : wheels) {
    if (w.inContact) {
      const btVector3 velocity = chassis.getVelocityInLocalPoint(w.hardPoint - chassis.getCenterOfMassPosition());
      btVector3 forward(basis[0][2], basis[1][2], basis[2][2]);
      forward -= w.contactNormal * forward.dot(w.contactNormal);
      w.deltaRotation = (forward.dot(velocity) * step) / w.radius;
    }
    w.deltaRotation *= kRotationDamping;
  }
}

}  // namespace

// These are defined here because the header only forward-declares the raycaster and the Bullet
// vehicle, and unique_ptr needs the full types to delete them. Members are destroyed in reverse
// order, so the vehicle goes before the raycaster it points to.
WheelVehicles::Vehicle::Vehicle() = default;
WheelVehicles::Vehicle::Vehicle(Vehicle&&) noexcept = default;
WheelVehicles::Vehicle::~Vehicle() = default;

WheelVehicles::WheelVehicles() = default;
WheelVehicles::~WheelVehicles() { Detach(); }

void WheelVehicles::Add(WheelCollider& wheel) {
  // Adding a wheel twice keeps one entry. Nothing is built yet; changed_ makes the next Step do
  // it.
  if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) wheels_.push_back(&wheel);
  changed_ = true;
}

void WheelVehicles::Remove(WheelCollider& wheel) {
  // A vehicle may still hold this pointer afterwards. That holds only because changed_ forces a
  // rebuild in the next Step before any vehicle's wheels are touched.
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
  changed_ = true;
}

void WheelVehicles::Detach() {
  // Wheels can outlive the physics world; with physics_ null their OnDisabled and destructor no
  // longer call into it.
  for (WheelCollider* w : wheels_) w->physics_ = nullptr;
  wheels_.clear();
  vehicles_.clear();
}

// Runs the cheap tests first: the flag, then whether each vehicle's body is gone or has a
// different Bullet state. The walk up the parents for every wheel happens only when the structure
// epoch has moved.
bool WheelVehicles::Stale() const {
  if (changed_) return true;
  for (const Vehicle& v : vehicles_)
    if (!v.body || v.body->state_ != v.state) return true;
  // Which body a wheel sits under changes only with the scene's structure.
  if (wheels_.empty() || wheels_.front()->world().structureEpoch() == epoch_) return false;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    const Rigidbody* body = BodyAbove(*wheels_[i]);
    if ((body ? body->state_ : nullptr) != bodyOf_[i]) return true;
  }
  return false;
}

void WheelVehicles::Rebuild(btDynamicsWorld& world, const LayerMatrix& matrix,
                            const std::vector<std::unique_ptr<BodyState>>& bodies) {
  changed_ = false;
  epoch_ = wheels_.empty() ? 0 : wheels_.front()->world().structureEpoch();
  vehicles_.clear();
  bodyOf_.clear();
  for (WheelCollider* w : wheels_) {
    Rigidbody* body = BodyAbove(*w);
    bodyOf_.push_back(body ? body->state_ : nullptr);
    if (!body || !body->state_) {
      w->grounded_ = false;
      w->rpm_ = 0;
      continue;
    }
    auto it = std::find_if(vehicles_.begin(), vehicles_.end(), [&](const Vehicle& v) { return v.body.get() == body; });
    if (it == vehicles_.end()) {
      Vehicle v;
      v.body = body;
      v.state = body->state_;
      v.raycaster = std::make_unique<WheelRaycaster>();
      v.raycaster->world = &world;
      v.raycaster->self = v.state;
      v.raycaster->matrix = &matrix;
      v.raycaster->bodies = &bodies;
      v.raycaster->layer = w->gameObject().layer;
      vehicles_.push_back(std::move(v));
      it = vehicles_.end() - 1;
    }
    it->wheels.push_back(w);
    it->runs.emplace_back();
  }
}

void WheelVehicles::Step(btDynamicsWorld& world, const LayerMatrix& matrix,
                         const std::vector<std::unique_ptr<BodyState>>& bodies, std::uint64_t solidsEpoch,
                         float seconds) {
  if (wheels_.empty() && vehicles_.empty()) return;
  if (Stale()) {
    Rebuild(world, matrix, bodies);
  } else if (!wheels_.empty()) {
    epoch_ = wheels_.front()->world().structureEpoch();  // checked: still the same bodies
  }
  for (Vehicle& v : vehicles_) {
    btRigidBody& chassis = *v.state->body;
    if (v.state->kinematic) {
      // Held in place: the wheels stop turning where they are.
      for (size_t i = 0; i < v.wheels.size(); ++i) {
        v.runs[i].deltaRotation = 0;
        v.wheels[i]->rpm_ = 0;
      }
      continue;
    }
    const btTransform& frame = chassis.getCenterOfMassTransform();
    // The wheels are placed in the chassis' frame from their places in the body's object,
    // which hold still as it moves, rather than from their poses in the world: those, a few
    // hundred metres out, would round differently every step.
    const Transform& bodyTransform = v.body->transform();
    const Quat toChassis = glm::inverse(bodyTransform.rotation());
    const glm::mat3 bodyLinear(bodyTransform.localToWorld());
    const float mass = chassis.getInvMass() > 0 ? 1 / chassis.getInvMass() : 1;
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (size_t i = 0; i < v.wheels.size(); ++i) {
      WheelCollider& w = *v.wheels[i];
      WheelRun& r = v.runs[i];
      const float radius = std::max(w.radius, kMinRadius);
      const float travel = std::max(w.suspensionDistance, 0.0f);
      const GameObject& bodyObject = v.body->gameObject();
      const GameObject& wheelObject = w.gameObject();
      const Transform& own = wheelObject.transform;
      const bool onBody = &wheelObject == &bodyObject;
      if (r.placedIn != &bodyObject || r.placedCenter != w.center ||
          (!onBody && (r.placedPosition != own.localPosition() || r.placedRotation != own.localRotation() ||
                       r.placedScale != own.localScale()))) {
        const Placement place = PlaceIn(bodyObject, w);
        r.point = place.point;
        r.direction = ToBt(-(place.turn * kUp)).normalized();
        r.axleLocal = ToBt(-(place.turn * kRight)).normalized();
        // Deeper down, the objects between would have to be watched too.
        r.placedIn = onBody || wheelObject.parent() == &bodyObject ? &bodyObject : nullptr;
        r.placedCenter = w.center;
        r.placedPosition = own.localPosition();
        r.placedRotation = own.localRotation();
        r.placedScale = own.localScale();
      }
      r.connection = ToBt(toChassis * (bodyLinear * (r.point - v.state->centerOfMass)));
      r.restLength = travel;
      r.maxTravel = travel * 100;
      r.radius = radius;
      r.stiffness = w.suspensionStiffness;
      r.dampingRelaxation = w.suspensionDamping;
      r.dampingCompression = w.suspensionCompression;
      r.frictionSlip = w.frictionSlip;
      r.maxSuspensionForce = mass * kMaxSuspensionForcePerMass;
      r.engineForce = w.motorTorque / radius;
      // The brake is an impulse per step: the torque's force over the step.
      r.brake = std::max(0.0f, w.brakeTorque) / radius * seconds;
      r.steering = glm::radians(w.steerAngle);
      // The wheel's ray: down the suspension from its hard point, as long as the travel and
      // the tyre's radius.
      r.hardPoint = frame(r.connection);
      r.directionWorld = frame.getBasis() * r.direction;
      r.axleWorld = frame.getBasis() * r.axleLocal;
      r.contactPoint = r.hardPoint + r.directionWorld * (r.restLength + r.radius);
      lo.setMin(r.hardPoint);
      lo.setMin(r.contactPoint);
      hi.setMax(r.hardPoint);
      hi.setMax(r.contactPoint);
    }
    v.raycaster->BeginStep(lo, hi, solidsEpoch);
    StepVehicle(chassis, v.runs, *v.raycaster, seconds);
    v.raycaster->stepping = false;
    for (size_t i = 0; i < v.wheels.size(); ++i) {
      WheelCollider& w = *v.wheels[i];
      const WheelRun& r = v.runs[i];
      w.grounded_ = r.inContact;
      w.groundPoint_ = ToVec3(r.contactPoint);
      // The last step's turn, before its damping, in turns per minute.
      const float radians = r.deltaRotation / kRotationDamping;
      w.rpm_ = seconds > 0 ? radians / seconds * 60 / (2 * std::numbers::pi_v<float>) : 0;
    }
  }
}

}  // namespace engine

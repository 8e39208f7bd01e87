#include "engine/physics/WheelCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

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
constexpr float kRotationDamping = 0.99f;  // what Bullet leaves of a wheel's last turn each step
constexpr float kMaxSuspensionForcePerMass = 200;
constexpr float kRaySlack = 0.05f;  // metres around the wheels' rays, for rounding
// Metres around the wheels' rays that the static solids near a vehicle are gathered for: it
// drives about that far before they are gathered again.
constexpr float kNearSlack = 4;

// The nearest enabled rigid body at or above the wheel, as a collider finds its own.
Rigidbody* BodyAbove(const WheelCollider& wheel) {
  for (GameObject* o = &wheel.gameObject(); o; o = o->parent()) {
    if (o->destroyPending()) continue;
    for (Rigidbody* body : o->GetComponents<Rigidbody>())
      if (body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

btVector3 ToChassis(const btTransform& chassis, const Vec3& worldDirection) {
  // The transposed basis times the direction, without building the transpose.
  const btMatrix3x3& basis = chassis.getBasis();
  const btVector3 v = ToBt(worldDirection);
  return btVector3(basis.tdotx(v), basis.tdoty(v), basis.tdotz(v));
}

}  // namespace

// Finds the ground under one wheel: solids only, never the vehicle's own, and only layers
// that the wheel's layer collides with. Rather than walk the whole broadphase for every
// wheel, the vehicle's step starts from a box around all its wheels' rays: the static solids
// near it are gathered once and kept while the rays stay inside their box and no static solid
// joins, leaves or moves; the bodies, which move every step, are picked for the box anew.
struct WheelRaycaster : btVehicleRaycaster {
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

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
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
    if (!ray.hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.limit);
    result.m_hitNormalInWorld = ray.hitNormal.fuzzyZero() ? btVector3(0, 1, 0) : ray.hitNormal.normalized();
    result.m_distFraction = ray.limit;
    // Bullet only asks whether something was hit; it treats the ground as fixed.
    return const_cast<btCollisionObject*>(ray.hit);
  }
};

WheelVehicles::Vehicle::Vehicle() = default;
WheelVehicles::Vehicle::Vehicle(Vehicle&&) noexcept = default;
WheelVehicles::Vehicle::~Vehicle() = default;

WheelVehicles::WheelVehicles() = default;
WheelVehicles::~WheelVehicles() { Detach(); }

void WheelVehicles::Add(WheelCollider& wheel) {
  if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) wheels_.push_back(&wheel);
  changed_ = true;
}

void WheelVehicles::Remove(WheelCollider& wheel) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
  changed_ = true;
}

void WheelVehicles::Detach() {
  for (WheelCollider* w : wheels_) w->physics_ = nullptr;
  wheels_.clear();
  vehicles_.clear();
}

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
      btRaycastVehicle::btVehicleTuning tuning;
      v.vehicle = std::make_unique<btRaycastVehicle>(tuning, v.state->body.get(), v.raycaster.get());
      v.vehicle->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z, as the world's own axes
      vehicles_.push_back(std::move(v));
      it = vehicles_.end() - 1;
    }
    btRaycastVehicle::btVehicleTuning tuning;
    it->vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), w->suspensionDistance,
                          std::max(w->radius, kMinRadius), tuning, false);
    it->wheels.push_back(w);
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
        v.vehicle->getWheelInfo(int(i)).m_deltaRotation = 0;
        v.wheels[i]->rpm_ = 0;
      }
      continue;
    }
    const btTransform& frame = chassis.getCenterOfMassTransform();
    const btTransform toChassis = frame.inverse();
    const float mass = chassis.getInvMass() > 0 ? 1 / chassis.getInvMass() : 1;
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (size_t i = 0; i < v.wheels.size(); ++i) {
      WheelCollider& w = *v.wheels[i];
      btWheelInfo& info = v.vehicle->getWheelInfo(int(i));
      const Transform& t = w.transform();
      const float radius = std::max(w.radius, kMinRadius);
      const float travel = std::max(w.suspensionDistance, 0.0f);
      info.m_chassisConnectionPointCS = toChassis * ToBt(w.WorldCenter());
      info.m_wheelDirectionCS = ToChassis(frame, -t.up()).normalized();
      info.m_wheelAxleCS = ToChassis(frame, -t.right()).normalized();
      info.m_suspensionRestLength1 = travel;
      info.m_maxSuspensionTravelCm = travel * 100;
      info.m_wheelsRadius = radius;
      info.m_suspensionStiffness = w.suspensionStiffness;
      info.m_wheelsDampingRelaxation = w.suspensionDamping;
      info.m_wheelsDampingCompression = w.suspensionCompression;
      info.m_frictionSlip = w.frictionSlip;
      info.m_maxSuspensionForce = mass * kMaxSuspensionForcePerMass;
      info.m_engineForce = w.motorTorque / radius;
      // Bullet brakes with an impulse per step: the torque's force over the step.
      info.m_brake = std::max(0.0f, w.brakeTorque) / radius * seconds;
      info.m_steering = glm::radians(w.steerAngle);
      // Where Bullet will cast this wheel's ray: down the suspension from its hard point.
      const btVector3 source = frame * info.m_chassisConnectionPointCS;
      const btVector3 target = source + frame.getBasis() * info.m_wheelDirectionCS * (travel + radius);
      lo.setMin(source);
      lo.setMin(target);
      hi.setMax(source);
      hi.setMax(target);
    }
    v.raycaster->BeginStep(lo, hi, solidsEpoch);
    v.vehicle->updateVehicle(seconds);
    v.raycaster->stepping = false;
    for (size_t i = 0; i < v.wheels.size(); ++i) {
      WheelCollider& w = *v.wheels[i];
      const btWheelInfo& info = v.vehicle->getWheelInfo(int(i));
      w.grounded_ = info.m_raycastInfo.m_isInContact;
      w.groundPoint_ = ToVec3(info.m_raycastInfo.m_contactPointWS);
      // The last step's turn, before Bullet's damping of it, in turns per minute.
      const float radians = info.m_deltaRotation / kRotationDamping;
      w.rpm_ = seconds > 0 ? radians / seconds * 60 / (2 * std::numbers::pi_v<float>) : 0;
    }
  }
}

}  // namespace engine

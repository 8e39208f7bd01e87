/*
 * Gives components their link to the world: state changes, delayed calls and routines are
 * forwarded to the world the owning object lives in, while named operations are looked up in the
 * class's registry entry. Delayed calls given by name or by method both end up as an OpInfo
 * pointer, which Schedule, Cancel and Pending pass on to the world's queue. Those three accept
 * null, so a failed lookup ends there without effect. Most of these methods need an owner, because
 * world() is reached through it.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

// Owner, ordering and lifecycle flags keep their initial values, so a copy of a started component
// counts as not started.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

// The defaults only mark the callback as absent; the component is then passed over.
void Component::PhysicsStep() { idle_ |= kPhysicsStepCall; }
void Component::Update() { idle_ |= kUpdateCall; }
void Component::AfterUpdate() { idle_ |= kAfterUpdateCall; }
void Component::OnGui(GuiPass&) { idle_ |= kGuiCall; }
void Component::OnTriggerEntered(Collider&) { idle_ |= kTriggerEnteredCall; }
void Component::OnTriggerStays(Collider&) { idle_ |= kTriggerStaysCall; }
void Component::OnTriggerLeft(Collider&) { idle_ |= kTriggerLeftCall; }
void Component::OnCollisionEntered(const Collision&) { idle_ |= kCollisionCall; }

const Time& Component::time() const { return owner_->world().time; }
const std::string& Component::name() const { return owner_->name; }

// Until the object is in the scene only the flag is stored; after that the world is told as well.
// Setting the current value again does nothing.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->inScene_) world().SetComponentEnabled(*this, enabled);
}

bool Component::destroying() const { return destroyPending_ || (owner_ && owner_->destroyPending_); }

// An unattached component is never active, even though its own flag starts out true.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy_; }

const TypeInfo* Component::typeInfo() const {
  // typeid sees the most derived class because Component is polymorphic. A null result is not
  // kept, so an unregistered class is looked up again on each call.
  if (!type_) type_ = Registry::Get().Find(typeid(*this));
  return type_;
}

void Component::Invoke(std::string_view operation, float seconds) {
  const OpInfo* op = typeInfo() ? typeInfo()->FindOp(operation) : nullptr;
  if (!op)
    LOG_WARN("invoke", "%s has no operation \"%.*s\" to call later", owner_->Path().c_str(), int(operation.size()),
             operation.data());
  // A rate of 0 makes the call run once.
  Schedule(op, seconds, 0);
}

void Component::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
  const OpInfo* op = typeInfo() ? typeInfo()->FindOp(operation) : nullptr;
  if (!op)
    LOG_WARN("invoke", "%s has no operation \"%.*s\" to repeat", owner_->Path().c_str(), int(operation.size()),
             operation.data());
  // A rate of zero or less also gives a single call, since Schedule raises negatives to 0 and only
  // rates above 0 repeat.
  Schedule(op, seconds, repeatRate);
}

void Component::CancelInvoke(std::string_view operation) {
  if (const OpInfo* op = typeInfo() ? typeInfo()->FindOp(operation) : nullptr) Cancel(op);
}

void Component::CancelInvoke() { world().delayedCalls().CancelAll(*this); }

bool Component::IsInvoking(std::string_view operation) const {
  const OpInfo* op = typeInfo() ? typeInfo()->FindOp(operation) : nullptr;
  return op && Pending(op);
}

void Component::Schedule(const OpInfo* op, float seconds, float repeatRate) {
  if (!op) return;
  // The delay becomes an absolute time: at time 12 a delay of 1.5 is due at 13.5, and a negative
  // delay is due at once.
  world().delayedCalls().Schedule(*this, *op, world().time.time + std::max(0.0f, seconds), std::max(0.0f, repeatRate));
}

void Component::Cancel(const OpInfo* op) {
  if (op) world().delayedCalls().Cancel(*this, *op);
}

bool Component::Pending(const OpInfo* op) const { return op && world().delayedCalls().IsPending(*this, *op); }

const OpInfo* Component::OpForMethod(const MethodKey& key, std::function<void(Component&)> call) {
  return &Registry::Get().OpForMethod(key, std::move(call));
}

const OpInfo* Component::WrongClass(const char* className) const {
  LOG_ERROR("invoke", "%s: a delayed call to a method of %s on a component of another class", owner_->Path().c_str(),
            className);
  return nullptr;
}

RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

// Runs the operation immediately, whether or not the component is enabled, and reports an unknown
// name only through the result.
bool Component::Call(std::string_view operation, const OpArg& arg) {
  const OpInfo* op = typeInfo() ? typeInfo()->FindOp(operation) : nullptr;
  if (!op) return false;
  op->call(*this, arg);
  return true;
}

}  // namespace engine

#pragma once
// A component is a piece of behaviour attached to a scene object. The world calls its
// callbacks in the fixed frame order written down in World.h:
//
//   OnCreated     once, the first time its object is active in the hierarchy (even while
//                 the component itself is disabled)
//   OnEnabled     each time it becomes enabled on an active object; OnDisabled the reverse
//   Start         once, before its first PhysicsStep or Update, and only while enabled
//   PhysicsStep   every physics step (0..n per frame)
//   Update        every frame
//   AfterUpdate   every frame, after every Update, delayed call, routine and tween
//   OnGui         twice a frame, once per GUI pass (layout, then repaint)
//   OnTrigger*    a collider entered, stays in (each physics step) or left a trigger
//   OnCollisionEntered  a solid contact began
//   OnDestroyed   once, when the object or component is freed, if OnCreated ran
//
// The world calls the per-frame callbacks (PhysicsStep, Update, AfterUpdate, OnGui) only on
// components whose class has them, and physics sends trigger and contact calls the same
// way: the empty defaults here note on their first call that the class lacks the callback,
// and the component is passed over from then on. An override therefore never calls the
// default.
//
// A component built from scene data may also check what it was given: Validate runs once the
// whole tree is read and its references resolved, before any callback, and stops the load
// with a data error naming the field (throw engine::FieldCheck, engine/data/Codec.h).
//
// Components also have operations callable by name (delayed calls, messages, buttons),
// registered with the class in the component registry.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/scene/MethodKey.h"
#include "engine/scene/OpArg.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class GuiPass;
struct Collision;
struct TypeInfo;
struct OpInfo;
class Routine;
using RoutineId = std::uint64_t;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies data only; the copy is attached fresh
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  inline Transform& transform() const;  // defined with GameObject
  inline World& world() const;
  const Time& time() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // Destroy was called on it or its object: it gets no more calls but disabled/destroyed.
  bool destroying() const;

  // Delayed calls: run one of this component's operations after `seconds` of game time.
  // Code names the method, `Invoke(&ShipResponse::DoorOpen, 1)`, so the compiler checks it;
  // the forms taking a name serve names that come from data. Both reach the same operation:
  // a call scheduled one way is cancelled or seen the other way.
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    Schedule(CheckedOp(method), seconds, 0);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
    Schedule(CheckedOp(method), seconds, repeatRate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    Cancel(CheckedOp(method));
  }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return Pending(CheckedOp(method));
  }
  void Invoke(std::string_view operation, float seconds);
  void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;

  // Timed routines; they end with the object (destroyed or deactivated).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls one of this component's named operations. False when it has no such operation.
  bool Call(std::string_view operation, const OpArg& arg = {});

  // The registry entry of this component's class (null for unregistered test classes).
  const TypeInfo* typeInfo() const;

  template <class T>
  T* GetComponent() const;

  // The callbacks this component's class is known to lack (its default has run).
  enum Callback : std::uint8_t {
    kPhysicsStepCall = 1,
    kUpdateCall = 2,
    kAfterUpdateCall = 4,
    kGuiCall = 8,
    kTriggerEnteredCall = 16,
    kTriggerStaysCall = 32,
    kTriggerLeftCall = 64,
    kCollisionCall = 128,
  };
  bool Lacks(Callback callback) const { return (idle_ & callback) != 0; }

  // Load-time check of the scene data, see above. The default accepts anything.
  virtual void Validate() const {}
  // What Validate will read that can be read ahead: jobs added here run for every component
  // of the scene before any Validate, several at once where there are threads, so they must
  // be safe to run side by side (reading a model file) and throw nothing. The default adds none.
  virtual void Prefetch(std::vector<std::function<void()>>& /*jobs*/) const {}

  // Callbacks.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void Start() {}
  virtual void PhysicsStep();
  virtual void Update();
  virtual void AfterUpdate();
  virtual void OnGui(GuiPass&);
  virtual void OnTriggerEntered(Collider&);
  virtual void OnTriggerStays(Collider&);
  virtual void OnTriggerLeft(Collider&);
  virtual void OnCollisionEntered(const Collision&);
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class World;

  // The registered operation of a method (or, for a method no registration names, one made
  // for it); null, with an error logged, when this component is not a T.
  template <class T>
  const OpInfo* CheckedOp(void (T::*method)()) const {
    static_assert(std::is_base_of_v<Component, T>, "delayed calls run methods of components");
    if (!dynamic_cast<const T*>(this)) return WrongClass(typeid(T).name());
    return OpForMethod(MethodKey::Of(method), [method](Component& c) { (static_cast<T&>(c).*method)(); });
  }
  static const OpInfo* OpForMethod(const MethodKey& key, std::function<void(Component&)> call);
  const OpInfo* WrongClass(const char* className) const;
  void Schedule(const OpInfo* op, float seconds, float repeatRate);
  void Cancel(const OpInfo* op);
  bool Pending(const OpInfo* op) const;

  // The per-frame walks a component can be listed in (World.cpp).
  static constexpr std::uint8_t kEveryWalk = kPhysicsStepCall | kUpdateCall | kAfterUpdateCall | kGuiCall;

  GameObject* owner_ = nullptr;
  mutable const TypeInfo* type_ = nullptr;
  std::uint64_t order_ = 0;  // place among its object's components, in the order they were added
  std::uint8_t idle_ = 0;    // walks whose callback this class leaves at the default
  std::uint8_t listed_ = 0;  // walks it is listed in
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // OnEnabled has run and OnDisabled not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
};

}  // namespace engine

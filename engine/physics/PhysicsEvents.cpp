#include "engine/physics/PhysicsEvents.h"

#include <array>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A party's own object, then its rigid body's object when that is a different one.
std::array<GameObject*, 2> Receivers(Collider& c) {
  GameObject* own = &c.gameObject();
  Rigidbody* body = c.attachedRigidbody();
  GameObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
  return {own, bodyObject};
}

// Calls `call` on every component of the object that may hear it. Callbacks may add,
// disable or destroy components: those added now wait for the next event, the others are
// checked again before their turn. Components leave an object's list only when it is freed
// (at the end of a frame, or by a scene started from a callback), which the reference sees.
template <class F>
void SendToObject(GameObject* receiver, Component::Callback callback, F&& call) {
  if (!receiver) return;
  const Ref<GameObject> object(receiver);
  const size_t count = receiver->components().size();
  for (size_t i = 0; i < count && object && i < object->components().size(); ++i) {
    if (object->destroyPending()) return;
    Component* c = object->components()[i].get();
    if (!c->Lacks(callback) && c->isActiveAndEnabled() && c->started() && !c->destroying()) call(*c);
  }
}

Component::Callback CallbackOf(TriggerCall call) {
  switch (call) {
    case TriggerCall::Entered:
      return Component::kTriggerEnteredCall;
    case TriggerCall::Stays:
      return Component::kTriggerStaysCall;
    case TriggerCall::Left:
      break;
  }
  return Component::kTriggerLeftCall;
}

bool ObjectHears(const GameObject* object, Component::Callback callback) {
  if (!object) return false;
  for (auto& c : object->components())
    if (!c->Lacks(callback) && c->isActiveAndEnabled() && !c->destroying()) return true;
  return false;
}

}  // namespace

void SendTrigger(TriggerCall call, Collider& a, Collider& b, const TriggerPairs* live) {
  const Ref<Collider> refA(&a), refB(&b);
  const PairKey key = KeyOf(a.instanceId(), b.instanceId());
  auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!self || !other) return;
    for (GameObject* receiver : Receivers(*self))
      SendToObject(receiver, CallbackOf(call), [&](Component& c) {
        Collider* o = other.get();
        if (!o || (live && !live->Contains(key))) return;
        switch (call) {
          case TriggerCall::Entered:
            c.OnTriggerEntered(*o);
            break;
          case TriggerCall::Stays:
            c.OnTriggerStays(*o);
            break;
          case TriggerCall::Left:
            c.OnTriggerLeft(*o);
            break;
        }
      });
  };
  tell(refA, refB);
  tell(refB, refA);
}

void SendCollision(Collider& self, const Collision& collision) {
  for (GameObject* receiver : Receivers(self))
    SendToObject(receiver, Component::kCollisionCall, [&](Component& c) { c.OnCollisionEntered(collision); });
}

bool AnyoneHears(TriggerCall call, Collider& a, Collider& b) {
  const Component::Callback callback = CallbackOf(call);
  for (Collider* party : {&a, &b})
    for (GameObject* receiver : Receivers(*party))
      if (ObjectHears(receiver, callback)) return true;
  return false;
}

}  // namespace engine

#include "engine/physics/PhysicsEvents.h"

#include <array>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A party's own object, then its rigid body's object when that is a different one.
std::array<Ref<GameObject>, 2> Receivers(Collider& c) {
  GameObject* own = &c.gameObject();
  Rigidbody* body = c.attachedRigidbody();
  GameObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
  return {own, bodyObject};
}

// Calls `call` on every component of the object that may hear it. Callbacks may add,
// disable or destroy components, so the list is copied first and each one re-checked.
template <class F>
void SendToObject(const Ref<GameObject>& object, F&& call) {
  if (!object) return;
  std::vector<Ref<Component>> targets;
  targets.reserve(object->components().size());
  for (auto& c : object->components()) targets.emplace_back(c.get());
  for (auto& target : targets) {
    if (!object || object->destroyPending()) return;
    Component* c = target.get();
    if (c && c->isActiveAndEnabled() && c->started()) call(*c);
  }
}

}  // namespace

void SendTrigger(TriggerCall call, Collider& a, Collider& b, const TriggerPairs* live) {
  const Ref<Collider> refA(&a), refB(&b);
  const PairKey key = KeyOf(a.instanceId(), b.instanceId());
  auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!self || !other) return;
    for (const Ref<GameObject>& receiver : Receivers(*self))
      SendToObject(receiver, [&](Component& c) {
        Collider* o = other.get();
        if (!o || (live && !live->count(key))) return;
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
  for (const Ref<GameObject>& receiver : Receivers(self))
    SendToObject(receiver, [&](Component& c) { c.OnCollisionEntered(collision); });
}

}  // namespace engine

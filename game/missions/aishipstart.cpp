/*
 * Releases a waiting ship: Start makes its body kinematic, and the player's entry makes it dynamic
 * again. Later entries just repeat the release.
 */
#include "game/missions/aishipstart.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

namespace {
// Gives null for an unset ship, so callers need one check.
engine::Rigidbody* BodyOf(engine::GameObject* o) { return o ? o->GetComponent<engine::Rigidbody>() : nullptr; }
}  // namespace

void aishipstart::Start() {
  if (auto* body = BodyOf(ship.get())) body->SetKinematic(true);
}

void aishipstart::OnTriggerEntered(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kVehicle)) return;
  if (auto* body = BodyOf(ship.get())) body->SetKinematic(false);
}

ENGINE_COMPONENT(aishipstart) { r.Field("ship", &aishipstart::ship); }

}  // namespace harbour

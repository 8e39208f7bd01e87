/*
 * Sends the first toy off on two overlapping tweens when the player's ship enters the volume.
 */
#include "game/presentation/Airoplane1Dash.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void Airoplane1Dash::OnTriggerEntered(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kVehicle) || Toys.empty() || !Toys[0]) return;
  engine::GameObject& plane = *Toys[0];
  engine::Tween::MoveTo(plane, {-62, 6, 1263}, {.time = 5, .ease = "easeInSine", .space = engine::Space::Local});
  engine::Vec3 nose = plane.transform.localEulerAngles();
  nose.x = -10;
  // The nose turns from 2 s to 3 s into the 5 s run, then holds its pitch for the last 2 s.
  engine::Tween::RotateTo(plane, nose, {.time = 1, .delay = 2, .ease = "easeInSine", .space = engine::Space::Local});
}

ENGINE_COMPONENT(Airoplane1Dash) { r.Field("Toys", &Airoplane1Dash::Toys); }

}  // namespace harbour

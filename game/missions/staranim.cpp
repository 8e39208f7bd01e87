/*
 * Plays a star's vanishing when the player's ship enters: two tweens start together, and a timed
 * call to destroyring then switches the object off.
 */
#include "game/missions/staranim.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void staranim::OnTriggerEntered(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kVehicle) || !ring) return;
  // A second pass restarts the rise and shrink from where the star is now.
  engine::TweenOptions rise{.time = 1, .delay = 0.1f, .ease = "linear", .space = engine::Space::Local, .replace = true};
  engine::Tween::MoveToY(*ring, 8, rise);
  engine::TweenOptions shrink{.time = 1, .delay = 0.1f, .ease = "linear", .replace = true};
  engine::Tween::ScaleTo(*ring, engine::Vec3(0), shrink);
  // Both tweens end at 0.1 + 1 = 1.1 s, so the star has shrunk to nothing 0.4 s before it is
  // hidden.
  Invoke(&staranim::destroyring, 1.5f);
}

void staranim::destroyring() {
  if (ring) ring->SetActive(false);
}

ENGINE_COMPONENT(staranim) {
  r.Field("ring", &staranim::ring);
  r.Op("destroyring", &staranim::destroyring);
}

}  // namespace harbour

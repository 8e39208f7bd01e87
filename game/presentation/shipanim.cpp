/*
 * Rocks the object for as long as it lives: LeanFront and LeanBack each start a tilt and then
 * schedule the other.
 */
#include "game/presentation/shipanim.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace harbour {

namespace {
void Pitch(engine::GameObject& o, float degrees) {
  // The current y and z angles are passed back, so only the pitch changes.
  engine::Vec3 e = o.transform.localEulerAngles();
  engine::Tween::RotateTo(o, {degrees, e.y, e.z}, {.time = 3, .ease = "linear", .space = engine::Space::Local});
}
}  // namespace

void shipanim::LeanFront() {
  Pitch(gameObject(), 2);
  // The wait equals the tween's 3 s, so the next lean begins as this one ends; change both
  // together.
  Invoke(&shipanim::LeanBack, 3);
}

void shipanim::LeanBack() {
  Pitch(gameObject(), -2);
  Invoke(&shipanim::LeanFront, 3);
}

ENGINE_COMPONENT(shipanim) {
  r.Op("LeanFront", &shipanim::LeanFront);
  r.Op("LeanBack", &shipanim::LeanBack);
}

}  // namespace harbour

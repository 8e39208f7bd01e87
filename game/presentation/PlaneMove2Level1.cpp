/*
 * Queues a landing, a nose lift and a climb for up to three planes, all from Start. Nothing chains
 * the steps: their order comes only from the delays, so a change to one delay must be matched in
 * the others.
 */
#include "game/presentation/PlaneMove2Level1.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tween.h"

namespace harbour {

namespace {
// From a point back to where it stands now, in local space.
void LandFrom(engine::GameObject& plane, const engine::Vec3& from, float delay) {
  // This is read before any tween moves the plane, so the landing ends where the level data placed
  // it.
  const engine::Vec3 to = plane.transform.localPosition();
  engine::Ref<engine::GameObject> ref(&plane);
  engine::Tween::ValueTo(plane, 0, 1,
                         [ref, from, to](float k) {
                           if (ref) ref->transform.SetLocalPosition(from + (to - from) * k);
                         },
                         {.time = 5, .delay = delay, .ease = "easeInSine"});
}
const engine::Vec3 kLandingFrom[3] = {{150.5f, 6.5f, 50}, {135, 5.8f, 28}, {183, 6.85f, 9.4f}};
}  // namespace

void PlaneMove2Level1::Start() {
  for (size_t n = 0; n < Toys.size() && n < 3; ++n) {
    if (!Toys[n]) continue;
    engine::GameObject& plane = *Toys[n];
    // Shifts the whole sequence by 10 s per plane: for n = 1 the landing starts at 30 s, the nose
    // lift at 34 s and the climb at 34.5 s.
    const float later = 10 * float(n);
    LandFrom(plane, kLandingFrom[n], 20 + later);
    engine::Vec3 nose = plane.transform.localEulerAngles();
    // 352 degrees is the same angle as -8; the y and z angles are kept.
    nose.x = 352;
    engine::Tween::RotateTo(plane, nose,
                            {.time = 1, .delay = 24 + later, .ease = "easeInSine", .space = engine::Space::Local});
    engine::Tween::MoveTo(plane, {-214, 84, -236},
                          {.time = 5, .delay = 24.5f + later, .ease = "easeInSine", .space = engine::Space::Local});
  }
}

ENGINE_COMPONENT(PlaneMove2Level1) { r.Field("Toys", &PlaneMove2Level1::Toys); }

}  // namespace harbour

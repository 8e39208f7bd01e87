/*
 * Start queues landing, nose lift and departure for up to three planes at once, spaced only by
 * their delays.
 */
#include "game/presentation/PlaneMove2Level1.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tween.h"
#include "game/presentation/PlaneMove2Level.h"

namespace harbour {

void PlaneMove2Level1::Start() {
  for (size_t n = 0; n < Toys.size() && n < 3; ++n) {
    if (!Toys[n]) continue;
    engine::GameObject& plane = *Toys[n];
    // For n = 0 this is 20, when the 5 s descent begins; the nose turns from 24 s and the
    // departure starts at 24.5 s.
    const float landed = PlaneMove2Level::LandingDelay(n);
    PlaneMove2Level::LandPlane(plane, n);
    engine::Vec3 nose = plane.transform.localEulerAngles();
    nose.x = 352;
    engine::Tween::RotateTo(plane, nose,
                            {.time = 1, .delay = landed + 4, .ease = "easeInSine", .space = engine::Space::Local});
    engine::Tween::MoveTo(plane, {-214, 84, -236},
                          {.time = 5, .delay = landed + 4.5f, .ease = "easeInSine", .space = engine::Space::Local});
  }
}

ENGINE_COMPONENT(PlaneMove2Level1) { r.Field("Toys", &PlaneMove2Level1::Toys); }

}  // namespace harbour

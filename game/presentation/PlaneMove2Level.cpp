/*
 * Brings up to three planes down from fixed approach points to where they stand, each by a delayed
 * tween. Start schedules Land, which passes the set entries of Toys to LandPlane.
 */
#include "game/presentation/PlaneMove2Level.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tween.h"

namespace harbour {

namespace {
// From a point back to where it stands now, in local space.
void LandFrom(engine::GameObject& plane, const engine::Vec3& from, float delay) {
  // The resting place is read at the call, not when the delay ends, so the plane must already
  // stand there.
  const engine::Vec3 to = plane.transform.localPosition();
  engine::Ref<engine::GameObject> ref(&plane);
  engine::Tween::ValueTo(plane, 0, 1,
                         [ref, from, to](float k) {
                           // k = 0 gives `from`, k = 1 gives `to`.
                           if (ref) ref->transform.SetLocalPosition(from + (to - from) * k);
                         },
                         {.time = 5, .delay = delay, .ease = "easeInSine"});
}
const engine::Vec3 kLandingFrom[3] = {{150.5f, 6.5f, 50}, {135, 5.8f, 28}, {183, 6.85f, 9.4f}};
}  // namespace

void PlaneMove2Level::Start() { Invoke(&PlaneMove2Level::Land, 0); }

void PlaneMove2Level::Land() {
  for (size_t n = 0; n < Toys.size() && n < 3; ++n)
    if (Toys[n]) LandPlane(*Toys[n], n);
}

void PlaneMove2Level::LandPlane(engine::GameObject& plane, size_t n) {
  if (n < 3) LandFrom(plane, kLandingFrom[n], LandingDelay(n));
}

ENGINE_COMPONENT(PlaneMove2Level) {
  r.Field("Toys", &PlaneMove2Level::Toys);
  r.Op("Land", &PlaneMove2Level::Land);
}

}  // namespace harbour

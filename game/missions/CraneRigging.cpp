/*
 * Once per frame, after whatever moved the hook, converts the hook's position into the trolley's
 * parent space, sets the trolley above it at the height stored in Start, and stretches the cable
 * across the gap.
 */
#include "game/missions/CraneRigging.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace harbour {

void CraneRigging::Start() {
  if (Trolley) railHeight_ = Trolley->transform.localPosition().y;
}

void CraneRigging::AfterUpdate() {
  if (!Hook || !Trolley) return;
  engine::Transform& trolley = Trolley->transform;
  const engine::Transform* rail = trolley.parent();
  const engine::Vec3 hook = rail ? rail->InverseTransformPoint(Hook->transform.position()) : Hook->transform.position();
  trolley.SetLocalPosition({hook.x, railHeight_, hook.z});
  if (!Cable) return;
  // With the rail at 20, the hook at 5 and the default offsets, top is 19.4 and bottom 5.9, so the
  // cable's y scale becomes 13.5.
  const float top = railHeight_ + cableTop, bottom = hook.y + cableBottom;
  Cable->transform.SetLocalPosition({hook.x, top, hook.z});
  engine::Vec3 s = Cable->transform.localScale();
  // The floor of 0.01 keeps the scale positive when the hook comes up to the trolley.
  Cable->transform.SetLocalScale({s.x, std::max(top - bottom, 0.01f), s.z});
}

ENGINE_COMPONENT(CraneRigging) {
  r.Field("Hook", &CraneRigging::Hook);
  r.Field("Trolley", &CraneRigging::Trolley);
  r.Field("Cable", &CraneRigging::Cable);
  r.Field("cableTop", &CraneRigging::cableTop);
  r.Field("cableBottom", &CraneRigging::cableBottom);
}

}  // namespace harbour

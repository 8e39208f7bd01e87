#pragma once
// Keeps solid scenery out of a camera's picture: a camera whose line to what it watches
// passes through a quay, a crane leg or a moored ship is pulled in along that line, to just
// short of the first solid.
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

namespace harbour {

inline engine::Vec3 ClearSight(engine::World& world, const engine::Vec3& subject, const engine::Vec3& wanted,
                               engine::LayerMask solids) {
  constexpr float kMargin = 0.6f;  // kept from the solid, so the near plane does not cut it
  constexpr float kClosest = 1.0f;
  const engine::Vec3 way = wanted - subject;
  const float length = glm::length(way);
  if (solids.value == 0 || length < kClosest) return wanted;
  const engine::Vec3 direction = way / length;
  auto hit = engine::Physics::Raycast(world, subject, direction, length, solids);
  if (!hit) return wanted;
  return subject + direction * std::max(kClosest, hit->distance - kMargin);
}

}  // namespace harbour

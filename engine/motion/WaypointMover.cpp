#include "engine/motion/WaypointMover.h"

#include <cmath>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

void WaypointMover::Update() {
  if (arrived_ || waypoints.empty()) return;
  float dt = time().deltaTime;
  Transform& t = transform();
  // Markers that are gone are passed over; with none left it stops.
  for (size_t tries = 0; tries < waypoints.size() && !waypoints[size_t(current_)]; ++tries)
    current_ = (current_ + 1) % int(waypoints.size());
  const Transform* target = waypoints[size_t(current_)].get();
  if (!target) return;

  Vec3 to = target->position() - t.position();
  float distance = glm::length(to);
  if (distance <= reachDistance) {
    if (current_ + 1 < int(waypoints.size())) {
      ++current_;
    } else if (loop) {
      current_ = 0;
    } else {
      arrived_ = true;
    }
    return;
  }
  // Turn towards the marker (flat heading), then move along the way it now faces, so it
  // sweeps round bends instead of sliding sideways; close to a marker it heads straight in.
  Vec3 flat(to.x, 0, to.z);
  if (glm::length(flat) > 1e-4f) {
    float want = glm::degrees(std::atan2(flat.x, flat.z));
    Vec3 euler = t.eulerAngles();
    float turn = std::clamp(DeltaAngle(euler.y, want), -turnSpeed * dt, turnSpeed * dt);
    t.SetEulerAngles({euler.x, euler.y + turn, euler.z});
  }
  float step = std::min(speed * dt, distance);
  Vec3 ahead = t.forward();
  ahead.y = 0;
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::normalize(flat);
  Vec3 move = distance < speed * 2 ? to / distance * step : ahead * step;
  move.y = to.y / distance * step;
  t.SetPosition(t.position() + move);
}

ENGINE_COMPONENT(WaypointMover) {
  r.Field("waypoints", &WaypointMover::waypoints);
  r.Field("speed", &WaypointMover::speed);
  r.Field("turnSpeed", &WaypointMover::turnSpeed);
  r.Field("reachDistance", &WaypointMover::reachDistance);
  r.Field("loop", &WaypointMover::loop);
}

}  // namespace engine

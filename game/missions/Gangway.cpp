/*
 * Edits the waypoint lists of the tagged walkers below a group, at any depth, so that quay path
 * and ship path become one route. Neither function starts the walking; the parking code sets
 * mb_IsStart afterwards.
 */
#include "game/missions/Gangway.h"

#include "engine/scene/Transform.h"
#include "game/missions/AIWayPointMovement.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

namespace {
constexpr float kQueueStep = 1.1f;

template <class F>
void ForEachWalker(engine::GameObject& group, F&& f) {
  for (engine::GameObject* child : group.children()) {
    if (child->CompareTag(tags::kPassenger))
      if (auto* walker = child->GetComponent<AIWayPointMovement>()) f(*walker);
    ForEachWalker(*child, f);
  }
}
}  // namespace

void WalkAboard(engine::GameObject& group, const ShipPath& shipPath) {
  ForEachWalker(group, [&](AIWayPointMovement& walker) {
    // Appends in place, so a second call for the same group would add the ship's part twice.
    walker._WayPoints.insert(walker._WayPoints.end(), shipPath.begin(), shipPath.end());
    walker.hideAtEnd = !shipPath.empty();
  });
}

void WalkAshore(engine::GameObject& group, const ShipPath& shipPath) {
  if (shipPath.empty() || !shipPath.back()) return;
  // They wait in a line inside the ship, a step apart, so they come out one after another.
  const engine::Vec3 aboard = shipPath.back()->position();
  // Stays zero when the last two points coincide on the ground plane; all walkers then start at
  // the same spot.
  engine::Vec3 inward{0};
  if (shipPath.size() >= 2 && shipPath[shipPath.size() - 2]) {
    engine::Vec3 d = aboard - shipPath[shipPath.size() - 2]->position();
    d.y = 0;
    if (glm::length(d) > 1e-4f) inward = glm::normalize(d);
  }
  int place = 0;
  ForEachWalker(group, [&](AIWayPointMovement& walker) {
    // The first walker stands at the last point, the third 2.2 units further in.
    walker.transform().SetPosition(aboard + inward * (kQueueStep * float(place++)));
    // Skips the last point, where the walkers already are: a path A, B, C, D gives C, B, A and
    // then the quay path.
    ShipPath way(shipPath.rbegin() + 1, shipPath.rend());
    way.insert(way.end(), walker._WayPoints.begin(), walker._WayPoints.end());
    walker._WayPoints = std::move(way);
    walker.waypointID = 0;
    walker.hideAtEnd = false;
  });
}

}  // namespace harbour

// The waypoint mover takes the markers in order, turns to face its way, and loops or stops.
#include "engine/motion/WaypointMover.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// Runs the same three-marker course twice, once stopping and once looping, and watches the mover
// from outside through current(), arrived() and the ship's transform.
TEST(WaypointMover, SailsTheMarkersInOrderFacingItsWayThenLoopsOrStops) {
  for (bool loop : {false, true}) {
    World world;
    std::vector<Vec3> points = {{0, 0, 40}, {40, 0, 40}, {40, 0, 0}};
    auto& ship = world.CreateObject("Ship");
    auto* mover = ship.AddComponent<WaypointMover>();
    mover->speed = 10;
    mover->turnSpeed = 90;
    mover->loop = loop;
    for (size_t i = 0; i < points.size(); ++i) {
      auto& marker = world.CreateObject("Marker" + std::to_string(i));
      marker.transform.SetPosition(points[i]);
      // The mover holds pointers to the markers' transforms, so the markers have to stay in the
      // world while it runs.
      mover->waypoints.push_back(&marker.transform);
    }
    std::vector<int> order;
    bool facedEast = false;
    // 1800 frames of 1/60 second make 30 simulated seconds, enough for the looping run to go
    // beyond the third marker.
    for (int frame = 0; frame < 60 * 30; ++frame) {
      world.Frame(1.0 / 60);
      // Notes the marker index only when it changes, so the list reads 0, 1, 2 and not one entry
      // per frame.
      if (order.empty() || order.back() != mover->current()) order.push_back(mover->current());
      // From marker 0 at (0, 0, 40) to marker 1 at (40, 0, 40) the way leads along +x, which is a
      // yaw of 90. The ship turns gradually, so being within 5 degrees at some point on this leg
      // is enough.
      if (mover->current() == 1 && std::abs(DeltaAngle(ship.transform.eulerAngles().y, 90)) < 5) facedEast = true;
    }
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{0, 1, 2})) << loop;
    EXPECT_TRUE(facedEast) << "it turns to face the marker it heads for";
    if (loop) {
      EXPECT_GT(order.size(), 3u) << "round again";
    } else {
      EXPECT_TRUE(mover->arrived());
      // Arriving means coming close to the last marker, not landing exactly on it, so the check
      // leaves about one unit.
      EXPECT_LT(glm::length(ship.transform.position() - points.back()), 1.01f);
    }
  }
}

}  // namespace

#pragma once
// Sails or drives an object along a path of marker objects: towards each marker in turn at
// `speed` units a second, turning its heading (about the vertical axis) towards where it is
// going at no more than `turnSpeed` degrees a second, and on to the next marker once within
// `reachDistance`. At the last marker it starts over from the first when `loop` is set, and
// otherwise stops there. Height follows the markers. A scene usually places it switched off
// and switches it on when the object is to start moving.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class WaypointMover : public Component {
 public:
  std::vector<Ref<Transform>> waypoints;
  float speed = 5;
  float turnSpeed = 45;
  float reachDistance = 1;
  bool loop = true;

  int current() const { return current_; }   // index of the marker it heads for
  bool arrived() const { return arrived_; }  // stopped at the last marker

  void Update() override;

 private:
  int current_ = 0;
  bool arrived_ = false;
};

}  // namespace engine

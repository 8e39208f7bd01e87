#pragma once
// The player's ship's stats: how fast it sails and turns at full throttle and full lock.
// Nothing damages the player's ship, so both healths stay at their maxima.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace harbour {

class GameUnit : public engine::Component {
 public:
  engine::Vec2 health{100, 100};  // current, maximum
};

class GameShip : public GameUnit {
 public:
  float maxMovementSpeed = 1000;  // a placeholder: every ship sets its own in the scene
  float maxTurningSpeed = 0;
  engine::Vec2 sailHealth{100, 100};

  // Distance units per second at speed fraction 1.
  float movementSpeed() const { return maxMovementSpeed * sailHealth.x / sailHealth.y; }
  // Degrees per second at steering 1.
  float turningSpeed() const { return maxTurningSpeed * health.x / health.y; }
};

}  // namespace harbour

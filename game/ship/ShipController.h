#pragma once
// Sails the player's ship: once a frame, after every update, turns the wheel and lever
// into a speed and a steering value, turns the ship about its own up axis and moves it
// along its heading. The ship is placed directly, not pushed by physics: its hull is swept
// against the solids of `obstacleMask` (quays, piers, moored ships), so it stops against
// them and slides along them, and it always stays upright at its waterline. Its stop flag
// and speed are class-wide so every other part of a level can stop and release it.
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace harbour {

class GameShip;
class SteeringWheel;

class ShipController : public engine::Component {
 public:
  static ShipController* Instance;
  bool controlledByInput = false;
  std::vector<engine::Ref<engine::Transform>> raycastPoints;  // hull probe points for shallows
  engine::LayerMask raycastMask;                              // layers that count as ground
  engine::LayerMask obstacleMask{0};                          // solids the hull cannot sail into
  engine::Vec2 mInput{0};                                     // x steering -1..1, y throttle (0.6, 0.3 or 0)
  engine::Vec2 mSensitivity{6, 1};
  static float mSpeed;  // fraction of the ship's movement speed
  float mSteering = 0;  // -1..1, positive to starboard
  static float mTargetSpeed;
  float mTargetSteering = 0;
  engine::Transform* mTrans = nullptr;
  GameShip* mStats = nullptr;
  engine::Ref<SteeringWheel> steerValue;
  engine::Ref<engine::Rigidbody> myrigidbody;
  static bool shallowWater;  // the stop flag: brakes the ship and ignores the throttle

  void Start() override;
  void AfterUpdate() override;
  void OnDestroyed() override;
  void UpdateInput();

  // Piers take a ship that comes alongside at a crawl, not one that races through.
  static constexpr float kParkingSpeed = 0.25f;
  static bool SlowEnoughToPark() { return std::abs(mSpeed) <= kParkingSpeed; }

  // Why the ship is held, for the player: ground under the hull, or a solid in its way.
  bool aground() const { return aground_; }
  bool blocked() const { return blocked_; }

  engine::Vec2 input() const { return mInput; }
  void SetInput(engine::Vec2 v) { mInput = v; }
  float speed() const { return mSpeed; }
  float steering() const { return mSteering; }
  // The first controller on the transform or one of its parents.
  static ShipController* Find(engine::Transform& t);

 private:
  void ProbeShallows();
  void Sail(const engine::Quat& rotation, const engine::Vec3& step);

  engine::Collider* hull_ = nullptr;  // the ship's own solid collider, swept on every move
  float waterline_ = 0;
  bool aground_ = false;  // the probe stopped the ship; it lets go once the hull is clear
  bool blocked_ = false;
};

}  // namespace harbour

#pragma once
// Plays a level the way a player does: one finger on the steering wheel, one on the throttle
// lever, taps on the help pages, nothing else. It never writes to the ship; it only looks at
// where the ship is, how fast it goes and what the screen shows.
//
// It sails along the level's "Path" markers (Path1, Path2, ... in order), turns in to stars
// that lie ahead, slows for the pier a leg ends at and coasts to rest inside its parking
// volume, waits while the crane loads or the passengers walk, and carries on.
//
// When the level ends it logs one line with the result and, unless it plays every level in
// turn, asks the runner to stop a little later.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class World;
class Slider;
class RectTransform;
}  // namespace engine

namespace harbour {

class SteeringWheel;

class Autopilot : public engine::Component {
 public:
  // Set by --autopilot-all: after a level ends, go on to the next one of the mode.
  static bool playAll;

  // What happened, for traces and tests.
  bool won = false;
  bool failed = false;
  float timeLimit = 0;  // the level's count-down at the start, seconds
  float timeUsed = 0;   // count-down seconds spent when the level ended
  int hazardsHit = 0;
  int starsLeft = 0;    // stars of the level not collected when it ended
  std::string failure;  // why the level stopped when it was not won

  void Start() override;
  void Update() override;

 private:
  struct Dock {
    engine::GameObject* volume = nullptr;
    bool pickUp = false;
    float along = 0;  // distance along the route
  };

  void Prepare();
  engine::GameObject* LevelRoot() const;
  void TapHelpPages();
  void Drive(float dt);
  void Finish(double now);
  void ReleaseControls();

  // Pointer handling: what a finger on the screen does.
  void HoldLever(int gear);
  void SteerTo(float steer);
  void Tap(engine::GameObject& element);
  void Queue(int kind, int finger, engine::Vec2 at);

  bool ShowingOnScreen(const char* name) const;
  bool Running() const;
  float ParkedDistance(const Dock& dock) const;
  float AlongRoute(engine::Vec2 p) const;

  engine::GameObject* ship_ = nullptr;
  SteeringWheel* wheel_ = nullptr;
  engine::RectTransform* wheelRect_ = nullptr;
  engine::Slider* lever_ = nullptr;
  engine::RectTransform* leverRect_ = nullptr;
  std::vector<engine::Vec2> route_;  // path markers, x and z
  std::vector<float> routeAlong_;    // distance along the route at each marker
  std::vector<Dock> docks_;
  size_t nextDock_ = 0;
  float progress_ = 0;  // how far along the route the ship has come

  bool prepared_ = false;
  bool wheelHeld_ = false;
  float fingerAngle_ = 90;  // degrees clockwise from the top of the wheel, on its right half
  bool leverHeld_ = false;
  int leverGear_ = 2;
  int gearWanted_ = 2;
  double lastTap_ = -10;
  double endedAt_ = -1;
  double dockedSince_ = -1;
  float lastHeading_ = 0;
  bool haveHeading_ = false;
  double stuckSince_ = -1;
  double backingUntil_ = -1;
  engine::Vec3 lastPosition_{0};
  bool wasHit_ = false;
};

// Adds an autopilot to every level scene the world starts from now on.
void InstallAutopilot(engine::World& world, bool playAll);

}  // namespace harbour

#include "game/ship/Autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/System.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/LevelData.h"
#include "game/level/LevelEnd.h"
#include "game/missions/ParkAtDrop.h"
#include "game/missions/ParkAtPickUp.h"
#include "game/missions/Trig_LC.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/GameShip.h"
#include "game/ship/ShipController.h"
#include "game/ship/SteeringWheel.h"
#include "game/state/GameMode.h"
#include "game/state/StaticVariables.h"

namespace harbour {

bool Autopilot::playAll = false;

namespace {

constexpr int kWheelFinger = 7;
constexpr int kLeverFinger = 8;
constexpr int kTapFinger = 9;
constexpr int kFull = 0, kSlow = 1, kNeutral = 2, kReverse = 3;

// Buttons a player taps to get going: the first level's help page and the crane's.
constexpr const char* kHelpButtons[] = {"HelpTapArea", "CraneHelpClose"};

constexpr float kLookAhead = 24;       // metres along the route to steer for
constexpr float kStarReach = 50;       // stars this close ahead are steered for directly
constexpr float kWheelRange = 700;     // degrees of wheel for a full turn of the rudder
constexpr float kDockTolerance = 1.0;  // metres from the volume's centre counted as there
constexpr float kApproach = 70;        // metres before a pier where the run-in begins
constexpr float kOffPier = 1.0;        // metres the run-in keeps outside the volume's middle

float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360;
  return degrees - 180;
}

engine::Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }

float Heading(const engine::GameObject& o) {
  engine::Vec3 f = o.transform.rotation() * engine::kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}

// The number at the end of a marker's name: "Path12" is 12.
int MarkerNumber(const std::string& name) {
  int n = 0;
  const char* digits = name.c_str() + std::min<size_t>(4, name.size());
  std::from_chars(digits, name.c_str() + name.size(), n);
  return n;
}

class AutopilotSystem : public engine::System {
 public:
  void OnSceneLoaded(engine::World& world) override {
    if (!world.Find("GameManager") || !GameManager::Instance) return;  // not a level scene
    world.CreateObject("Autopilot").AddComponent<Autopilot>();
  }
};

}  // namespace

void InstallAutopilot(engine::World& world, bool all) {
  Autopilot::playAll = all;
  world.AddSystem<AutopilotSystem>();
}

void Autopilot::Start() {
  ship_ = world().FindWithTag(tags::kVehicle);
  if (engine::GameObject* w = world().FindWithTag(tags::kSteer)) {
    wheel_ = w->GetComponent<SteeringWheel>();
    if (wheel_ && wheel_->UI_Element)
      wheelRect_ = wheel_->UI_Element->gameObject().GetComponent<engine::RectTransform>();
  }
  if (engine::GameObject* l = world().FindWithTag(tags::kGearBox)) {
    lever_ = l->GetComponent<engine::Slider>();
    leverRect_ = l->GetComponent<engine::RectTransform>();
  }
  if (LevelData::Instance) timeLimit = float(LevelData::Instance->TimerValue);
  if (!ship_ || !wheelRect_ || !lever_ || !leverRect_)
    LOG_WARN("autopilot", "this scene has no ship, wheel or lever to drive with");
}

namespace {
void CollectTagged(engine::GameObject& o, std::string_view tag, std::vector<engine::GameObject*>& out) {
  for (engine::GameObject* child : o.children()) {
    if (child->CompareTag(tag)) out.push_back(child);
    CollectTagged(*child, tag, out);
  }
}
}  // namespace

// The root of the level being played, if the level manager has it.
engine::GameObject* Autopilot::LevelRoot() const {
  if (!GameManager::Instance) return nullptr;
  const bool passenger = IsPassengerMode();
  const auto& roots = passenger ? GameManager::Instance->LevelsP : GameManager::Instance->Levels;
  const int level = passenger ? StaticVariables::my_levelSelectedP : StaticVariables::my_levelSelected;
  if (level < 1 || level > int(roots.size())) return nullptr;
  return roots[size_t(level - 1)].get();
}

// The route and the piers of the level being played, read once it is switched on.
void Autopilot::Prepare() {
  prepared_ = true;
  // The level's route markers, lit or not: the glowing path shows only its first segment.
  std::vector<engine::GameObject*> markers;
  if (engine::GameObject* level = LevelRoot())
    CollectTagged(*level, tags::kPath, markers);
  else
    markers = world().FindAllWithTag(tags::kPath);
  std::sort(markers.begin(), markers.end(),
            [](engine::GameObject* a, engine::GameObject* b) { return MarkerNumber(a->name) < MarkerNumber(b->name); });
  route_.clear();
  if (ship_) route_.push_back(Flat(ship_->transform.position()));
  for (engine::GameObject* m : markers) route_.push_back(Flat(m->transform.position()));
  routeAlong_.assign(route_.size(), 0);
  for (size_t i = 1; i < route_.size(); ++i)
    routeAlong_[i] = routeAlong_[i - 1] + glm::length(route_[i] - route_[i - 1]);

  // Each pier's parking volume, at the place along the route that comes closest to it.
  docks_.clear();
  auto along = [&](engine::Vec2 p) { return AlongRoute(p); };
  for (auto* pier : world().FindComponents<ParkAtPickUp>())
    docks_.push_back({&pier->gameObject(), true, along(Flat(pier->transform().position()))});
  for (auto* pier : world().FindComponents<ParkAtDrop>())
    docks_.push_back({&pier->gameObject(), false, along(Flat(pier->transform().position()))});
  std::sort(docks_.begin(), docks_.end(), [](const Dock& a, const Dock& b) { return a.along < b.along; });
  nextDock_ = 0;
  progress_ = 0;
  if (route_.size() < 2) LOG_WARN("autopilot", "the level has no Path markers to follow");
}

// How far along the route the point of the route nearest to `p` lies.
float Autopilot::AlongRoute(engine::Vec2 p) const {
  float best = 1e9f, at = 0;
  for (size_t i = 0; i + 1 < route_.size(); ++i) {
    engine::Vec2 a = route_[i], b = route_[i + 1], ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    float d = glm::length(a + ab * t - p);
    if (d < best - 0.5f) best = d, at = routeAlong_[i] + t * std::sqrt(len2);
  }
  return at;
}

void Autopilot::Update() {
  if (!ship_ || !wheelRect_ || !lever_) return;
  const double now = time().unscaledTime;
  if (endedAt_ >= 0) {
    if (now - endedAt_ > 3) {
      if (!playAll) {
        world().RequestQuit();
      } else {
        // The next level of the mode, as a player choosing it on the level page would.
        const bool passenger = IsPassengerMode();
        int& level = passenger ? StaticVariables::my_levelSelectedP : StaticVariables::my_levelSelected;
        const auto& roots = GameManager::Instance
                                ? (passenger ? GameManager::Instance->LevelsP : GameManager::Instance->Levels)
                                : std::vector<engine::Ref<engine::GameObject>>{};
        level = level >= int(roots.size()) ? 1 : level + 1;
        StaticVariables::sv_LoadScene = world().sceneName();
        endedAt_ = 1e18;  // once
        world().LoadScene(scenes::kLoading);
      }
    }
    return;
  }
  if (Trig_LC::IsHit && !wasHit_) ++hazardsHit;
  wasHit_ = Trig_LC::IsHit;
  if (StaticVariables::sv_levelComplete || StaticVariables::sv_levelFailed ||
      LevelEnd::reason != LevelEnd::Reason::None) {
    Finish(now);
    return;
  }
  TapHelpPages();
  if (!Running()) {
    ReleaseControls();
    return;
  }
  if (!prepared_) Prepare();
  Drive(time().deltaTime);
}

bool Autopilot::ShowingOnScreen(const char* name) const {
  engine::GameObject* o = world().Find(name);
  return o && o->activeInHierarchy();
}

void Autopilot::TapHelpPages() {
  const double now = time().unscaledTime;
  if (now - lastTap_ < 0.6) return;
  for (const char* name : kHelpButtons)
    if (engine::GameObject* o = world().Find(name); o && o->activeInHierarchy()) {
      Tap(*o);
      lastTap_ = now;
      return;
    }
}

// The player has the ship: the controls show, the game runs and the ship is not held.
bool Autopilot::Running() const {
  if (!wheelRect_->gameObject().activeInHierarchy() || !lever_->gameObject().activeInHierarchy()) return false;
  if (time().timeScale == 0 || !GameManager::Is_GameStart) return false;
  auto* body = ship_->GetComponent<engine::Rigidbody>();
  return !(body && body->isKinematic);
}

void Autopilot::Finish(double now) {
  ReleaseControls();
  endedAt_ = now;
  won = StaticVariables::sv_levelComplete && !StaticVariables::sv_levelFailed;
  failed = !won;
  if (GameTimerHandler* timer = GameTimerHandler::Instance())
    timeUsed = timeLimit - std::max(0.0f, timer->mf_LevelCompleteTimer);
  if (failed) failure = LevelEnd::reason == LevelEnd::Reason::None ? "failed" : LevelEnd::Text(LevelEnd::reason);
  const bool passenger = IsPassengerMode();
  const int level = passenger ? StaticVariables::my_levelSelectedP : StaticVariables::my_levelSelected;
  const int stars = engine::PrefStore::GetInt(keys::kCollectedRings);
  starsLeft = int(world().FindAllWithTag("Ring").size());
  LOG_INFO("autopilot", "%s level %d: %s, time limit %.0f s, used %.1f s, stars %d/%d (%d left), hazards hit %d%s%s",
           passenger ? "passenger" : "transport", level, won ? "won" : "not won", timeLimit, timeUsed, stars,
           GameManager::targetRing, starsLeft, hazardsHit, failed ? ": " : "", failure.c_str());
}

void Autopilot::ReleaseControls() {
  if (wheelHeld_) Queue(int(engine::PointerEvent::Kind::Release), kWheelFinger, {0, 0});
  if (leverHeld_) Queue(int(engine::PointerEvent::Kind::Release), kLeverFinger, {0, 0});
  wheelHeld_ = leverHeld_ = false;
  haveHeading_ = false;
}

float Autopilot::ParkedDistance(const Dock& dock) const {
  // Signed distance still to go along the volume's own axis (its forward, the way the ship
  // lies when parked), taking the side the route comes from as "before".
  engine::Vec3 centre = dock.volume->transform.position();
  engine::Vec3 axis = dock.volume->transform.rotation() * engine::kForward;
  engine::Vec3 heading = ship_->transform.rotation() * engine::kForward;
  if (glm::dot(axis, heading) < 0) axis = -axis;
  return glm::dot(centre - ship_->transform.position(), axis);
}

void Autopilot::Drive(float dt) {
  const engine::Vec3 at3 = ship_->transform.position();
  const engine::Vec2 at = Flat(at3);
  const float heading = Heading(*ship_);
  float yawRate = 0;
  if (haveHeading_ && dt > 0) yawRate = Wrap180(heading - lastHeading_) / dt;
  lastHeading_ = heading;
  haveHeading_ = true;

  // Where along the route the ship is: the closest point a little behind to well ahead of
  // where it was, so a route that crosses itself is followed in order.
  float best = 1e9f;
  for (size_t i = 0; i + 1 < route_.size(); ++i) {
    if (routeAlong_[i + 1] < progress_ - 10 || routeAlong_[i] > progress_ + 60) continue;
    engine::Vec2 a = route_[i], b = route_[i + 1], ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(at - a, ab) / len2, 0.0f, 1.0f) : 0;
    float d = glm::length(a + ab * t - at);
    if (d < best) best = d, progress_ = std::max(progress_, routeAlong_[i] + t * std::sqrt(len2));
  }
  auto pointAt = [&](float s) {
    s = std::clamp(s, 0.0f, routeAlong_.back());
    for (size_t i = 0; i + 1 < route_.size(); ++i)
      if (s <= routeAlong_[i + 1]) {
        float len = routeAlong_[i + 1] - routeAlong_[i];
        return len > 0 ? route_[i] + (route_[i + 1] - route_[i]) * ((s - routeAlong_[i]) / len) : route_[i];
      }
    return route_.back();
  };

  // The pier this leg ends at; a pick-up pier that has taken its passengers is done.
  while (nextDock_ < docks_.size()) {
    const Dock& d = docks_[nextDock_];
    bool done = !d.volume || d.volume->destroyPending();
    if (!done && d.pickUp) {
      auto* box = d.volume->GetComponent<engine::Collider>();
      done = box && !box->enabled();
    }
    if (!done) break;
    ++nextDock_;
  }
  const Dock* dock = nextDock_ < docks_.size() ? &docks_[nextDock_] : nullptr;
  const float toDock = dock ? dock->along - progress_ : 1e9f;

  // Steer for a point ahead on the route, or for a star just ahead, or, on the last
  // stretch, straight down the parking volume's axis.
  engine::Vec2 aim = pointAt(progress_ + kLookAhead);
  bool forStar = false;
  float offLine = 0;  // sideways distance from the line the ship parks on
  if (dock && toDock < kApproach) {
    // Onto the volume's long axis, kept a metre off the pier so the hull slides in past the
    // deck's end, with a short look-ahead so the ship settles on the line before it gets there.
    engine::Vec2 c = Flat(dock->volume->transform.position());
    engine::Vec2 ax = glm::normalize(Flat(dock->volume->transform.rotation() * engine::kForward));
    if (glm::dot(ax, pointAt(progress_ + kLookAhead) - at) < 0) ax = -ax;
    if (engine::GameObject* pier = dock->volume->parent()) {
      engine::Vec2 side = c - Flat(pier->transform.position());
      side -= ax * glm::dot(side, ax);
      if (glm::length(side) > 0.1f) c += glm::normalize(side) * kOffPier;
    }
    engine::Vec2 normal{ax.y, -ax.x};
    offLine = glm::dot(at - c, normal);
    engine::Vec2 onLine = c + ax * glm::dot(at - c, ax);
    aim = onLine + ax * 12.0f;
  } else {
    // The next star still out there on the stretch just ahead.
    float nearest = kStarReach;
    for (engine::GameObject* star : world().FindAllWithTag("Ring")) {
      engine::Vec2 s = Flat(star->transform.position());
      float ahead = AlongRoute(s) - progress_;
      if (ahead > -8 && ahead < nearest && glm::length(s - at) > 3) nearest = ahead, aim = s, forStar = true;
    }
  }
  engine::Vec2 toAim = aim - at;
  float err = Wrap180(glm::degrees(std::atan2(toAim.x, toAim.y)) - heading);
  float steer = std::clamp(err / 22.0f - yawRate / 40.0f, -1.0f, 1.0f);

  // Speed: full ahead on the open route, easing off for sharp turns and for the pier, then
  // coasting so the ship comes to rest with its middle on the volume's centre.
  const float speed = ShipController::mSpeed;
  float wanted = 1.0f;
  if (std::abs(err) > 50) wanted = 0.55f;
  // A star off to the side: slow down to turn in tighter rather than sweep past it.
  if (forStar && std::abs(err) > 20) wanted = std::clamp(1.0f - std::abs(err) / 80.0f, 0.35f, 1.0f);
  int gear = kFull;
  if (dock && toDock < 110) {
    float left = ParkedDistance(*dock);
    if (toDock > kApproach) left = toDock;
    auto* stats = ship_->GetComponent<GameShip>();
    float metresPerUnit = stats ? stats->movementSpeed() : 13.0f;
    // In neutral the speed dies away in about 2.5 s: that is how far it carries.
    float coast = std::max(0.0f, speed) * metresPerUnit * 2.5f;
    wanted = std::clamp(0.04f + left / 100.0f, 0.04f, 1.0f);
    if (left <= kDockTolerance && speed < 0.05f) {
      gear = kNeutral;
      // At rest where it should be and still not taken: off the line or short of it. Back
      // out and come in again.
      if (dockedSince_ < 0) dockedSince_ = time().time;
      if (time().time - dockedSince_ > 4) backingUntil_ = time().time + 2.5, dockedSince_ = -1;
    } else if (std::abs(offLine) > 1.5f && left < 20 && speed < 0.05f) {
      backingUntil_ = time().time + 2.5;  // came in crooked: back out and try again
    } else if (left < -3 && speed < 0.05f) {
      gear = kReverse;  // ran past: back up a little
    } else if (left <= coast + 0.5f || speed > wanted + 0.02f) {
      gear = kNeutral;
    } else {
      gear = speed < wanted - 0.02f ? (wanted > 0.5f ? kFull : kSlow) : (gearWanted_ == kNeutral ? kNeutral : kSlow);
    }
  } else {
    gear = speed < wanted - 0.03f ? kFull : (speed > wanted + 0.05f ? kNeutral : kFull);
  }

  if (gear != kNeutral) dockedSince_ = -1;
  // Against a quay or a moored ship and not moving: back off for a moment and try again.
  const double now = time().time;
  if (gear != kNeutral && std::abs(speed) < 0.02f && glm::length(at3 - lastPosition_) < 0.01f) {
    if (stuckSince_ < 0) stuckSince_ = now;
    if (now - stuckSince_ > 2) backingUntil_ = now + 1.5, stuckSince_ = -1;
  } else {
    stuckSince_ = -1;
  }
  lastPosition_ = at3;
  if (now < backingUntil_) gear = kReverse, steer = -steer;

  gearWanted_ = gear;
  HoldLever(gear);
  SteerTo(steer);
}

// The lever springs back to neutral when let go, so a finger stays on it at the wanted mark.
void Autopilot::HoldLever(int gear) {
  auto corners = leverRect_->GetWorldCorners();
  float top = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  float bottom = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  float x = (corners[0].x + corners[2].x) / 2;
  float fraction = (float(gear) + 0.5f) / 4.0f;
  if (lever_->direction == engine::SliderDirection::BottomToTop) fraction = 1 - fraction;
  engine::Vec2 mark{x, top + (bottom - top) * fraction};
  if (!leverHeld_) {
    Queue(int(engine::PointerEvent::Kind::Press), kLeverFinger, mark);
    leverHeld_ = true;
  } else if (gear != leverGear_ || int(lever_->value) != gear) {
    Queue(int(engine::PointerEvent::Kind::Move), kLeverFinger, mark);
  }
  leverGear_ = gear;
}

// Turns the wheel towards `steer` (-1 full to port, 1 full to starboard) with a finger that
// circles its rim on the right-hand side, taking a new grip when it nears the top or bottom.
void Autopilot::SteerTo(float steer) {
  auto corners = wheelRect_->GetWorldCorners();
  engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  // The wheel's picture turns with it: its size is the diagonal's, whatever the angle.
  float radius = 0.35f * glm::length(corners[2] - corners[0]) / std::sqrt(2.0f);
  auto onRim = [&](float angle) {
    float r = glm::radians(angle);
    return engine::Vec2(centre.x + radius * std::sin(r), centre.y - radius * std::cos(r));
  };
  if (!wheelHeld_) {
    fingerAngle_ = 90;
    Queue(int(engine::PointerEvent::Kind::Press), kWheelFinger, onRim(fingerAngle_));
    wheelHeld_ = true;
    return;
  }
  float change = std::clamp(steer * kWheelRange - wheel_->wheelAngle, -40.0f, 40.0f);
  if (std::abs(change) < 0.5f) return;
  if (fingerAngle_ + change > 160 || fingerAngle_ + change < 20) {
    // Let go and take hold again on the other side of the rim, in the same frame, so the
    // wheel has no time to spring back.
    Queue(int(engine::PointerEvent::Kind::Release), kWheelFinger, onRim(fingerAngle_));
    fingerAngle_ = change > 0 ? 30.0f : 150.0f;
    Queue(int(engine::PointerEvent::Kind::Press), kWheelFinger, onRim(fingerAngle_));
    return;
  }
  fingerAngle_ += change;
  Queue(int(engine::PointerEvent::Kind::Move), kWheelFinger, onRim(fingerAngle_));
}

void Autopilot::Tap(engine::GameObject& element) {
  std::optional<engine::Vec2> at = world().locateOnScreen ? world().locateOnScreen(element) : std::nullopt;
  if (!at) return;
  Queue(int(engine::PointerEvent::Kind::Press), kTapFinger, *at);
  // The release comes a frame later, as a real tap's does.
  engine::Vec2 where = *at;
  world().QueueInputAction([where](engine::World& w) {
    w.input.QueuePointer({engine::PointerEvent::Kind::Release, kTapFinger, where});
  });
}

void Autopilot::Queue(int kind, int finger, engine::Vec2 at) {
  world().input.QueuePointer({engine::PointerEvent::Kind(kind), finger, at});
}

ENGINE_COMPONENT(Autopilot) {
  r.Field("won", &Autopilot::won);
  r.Field("failed", &Autopilot::failed);
  r.Field("timeLimit", &Autopilot::timeLimit);
  r.Field("timeUsed", &Autopilot::timeUsed);
  r.Field("hazardsHit", &Autopilot::hazardsHit);
  r.Field("starsLeft", &Autopilot::starsLeft);
  r.Field("failure", &Autopilot::failure);
  r.Static("playAll", &Autopilot::playAll);
}

}  // namespace harbour

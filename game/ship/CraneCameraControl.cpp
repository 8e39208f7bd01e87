/*
 * Works after the updates in two steps: SwipeStep turns finger travel into a height and an orbit
 * angle, then PlacementStep eases the camera towards the pose they ask for. The order matters,
 * since a swipe then shows in the same frame. Start publishes the instance in obj, through which
 * CameraFollow reads islevelFial; that flag also switches placement from trailing to circling.
 * Resetcam clears it and measures the screen again.
 */
#include "game/ship/CraneCameraControl.h"

#include <map>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/CameraClearance.h"

namespace harbour {

namespace {
constexpr float kSightHeight = 2;  // the point of the ship the camera keeps in sight
}

CraneCameraControl* CraneCameraControl::obj = nullptr;

namespace {
constexpr float kMinHeight = 3.5f, kMaxHeight = 50;
constexpr float kSwipeDecay = 0.9f;

enum class Phase { Began, Moved, Ended };
struct Touch {
  engine::Vec2 position;  // pixels, y from the bottom
  Phase phase;
};

// The fingers on the screen this frame, as touches: still held, or lifted this frame.
std::map<int, Touch> Touches(const engine::World& world) {
  const float h = float(world.screen.height);
  // Pointer positions count y from the top, the swipe band from the bottom: on a screen 1080 high,
  // 100 becomes 980.
  auto up = [h](engine::Vec2 p) { return engine::Vec2(p.x, h - p.y); };
  std::map<int, Touch> touches;
  for (auto& [finger, at] : world.input.heldPointers()) touches[finger] = {up(at), Phase::Moved};
  // Events overrule the held list, so a finger is Began in the frame it lands and Ended in the
  // frame it lifts. A press and release within one frame leave Ended, which starts no swipe. A
  // move does not replace the position of a finger that has just landed.
  for (auto& e : world.input.pointerEvents()) {
    if (e.kind == engine::PointerEvent::Kind::Press)
      touches[e.finger] = {up(e.position), Phase::Began};
    else if (e.kind == engine::PointerEvent::Kind::Release)
      touches[e.finger] = {up(e.position), Phase::Ended};
    else if (touches.count(e.finger) && touches[e.finger].phase != Phase::Began)
      touches[e.finger].position = up(e.position);
  }
  return touches;
}
}  // namespace

void CraneCameraControl::OnCreated() { TargetGet(); }

void CraneCameraControl::TargetGet() {
  // With no tagged ship the target stays as it was; while it is null, PlacementStep does nothing.
  if (engine::GameObject* ship = world().FindWithTag(tags::kVehicle)) target = &ship->transform;
}

void CraneCameraControl::Start() {
  obj = this;
  ComputeSwipeBand();
  islevelFial = false;
}

void CraneCameraControl::OnDestroyed() {
  // A camera started later may own obj by now, and its pointer must survive.
  if (obj == this) obj = nullptr;
}

void CraneCameraControl::Resetcam() {
  ComputeSwipeBand();
  islevelFial = false;
}

// The limits are in pixels, so they hold only for the screen size read here. At 1920 by 1080 the
// band runs from 640 to 960 across and from 135 to 972 up.
void CraneCameraControl::ComputeSwipeBand() {
  float w = float(world().screen.width), h = float(world().screen.height);
  XTouchSwipeLowerLimit = w / 3;
  XTouchSwipeHighrLimit = w - w * 0.5f;
  YTouchSwipeLowerLimit = h * 0.125f;
  YTouchSwipeHigherLimit = h - h / 10;
}

void CraneCameraControl::AfterUpdate() {
  SwipeStep();
  PlacementStep();
}

void CraneCameraControl::SwipeStep() {
  auto touches = Touches(world());
  // A second finger ends the swipe; the one that remains must lift and press inside the band again
  // to start another.
  if (touches.size() == 1) {
    const Touch& t = touches.begin()->second;
    bool move = false;
    bool inBand = t.position.x > XTouchSwipeLowerLimit && t.position.x < XTouchSwipeHighrLimit &&
                  t.position.y > YTouchSwipeLowerLimit && t.position.y < YTouchSwipeHigherLimit;
    // Only the press has to land in the band; after that the finger may leave it and still steer.
    if (t.phase == Phase::Began && inBand) {
      mv_InitialPos = {t.position, 0};
      isSingleTouch = true;
      move = true;
    } else if (t.phase == Phase::Ended) {
      isSingleTouch = false;
    } else if (isSingleTouch) {
      move = true;
    }
    if (move) {
      // In the press frame the start point was set just above, so both differences are 0 and an
      // earlier glide runs on.
      xDiff = t.position.x - mv_InitialPos.x;
      yDiff = t.position.y - mv_InitialPos.y;
      mv_InitialPos = {t.position, 0};
      // The offset is replaced, not added to: 20 pixels at a response of 0.1 give 2, which decays
      // to 1.8 in this frame and 1.62 in the next. A resting finger falls under the threshold and
      // lets the glide fade instead of stopping it.
      if (std::abs(xDiff) > 0.001f) xOffset = xDiff * mf_FreeHandResponse;
      if (std::abs(yDiff) > 0.001f) yOffset = yDiff * mf_FreeHandResponse;
    }
  } else {
    isSingleTouch = false;
  }
  // The decay is per frame, not per second, so the glide lasts for a number of frames whatever
  // their length.
  xOffset *= kSwipeDecay;
  yOffset *= kSwipeDecay;
  // Swiping up lowers the camera: a height of 10 with a yOffset of 1.8 becomes 8.2.
  height = std::clamp(height - yOffset, kMinHeight, kMaxHeight);
  rotationOffSet.x = 0;
  rotationOffSet.y -= xOffset;
  // Taking off a whole turn leaves the heading the same, 361 becoming 1, and keeps the angle from
  // growing without end.
  if (rotationOffSet.y > 360)
    rotationOffSet.y -= 360;
  else if (rotationOffSet.y < -360)
    rotationOffSet.y += 360;
}

void CraneCameraControl::PlacementStep() {
  if (!target) return;
  const float dt = time().deltaTime;
  engine::Transform& cam = transform();
  engine::Vec3 shipPos = target->position();
  if (islevelFial) {
    // Circle the ship: turn the camera's position and facing about the vertical axis through it.
    engine::Quat turn = engine::AngleAxis(float(degrees) * dt, engine::kUp);
    cam.SetPosition(shipPos + turn * (cam.position() - shipPos));
    cam.SetRotation(turn * cam.rotation());
  } else {
    float wantedHeading = target->eulerAngles().y - rotationOffSet.y;
    float wantedHeight = shipPos.y + height;
    transformEulerAngles = cam.eulerAngles();
    // The factor is clamped because a long frame would overshoot: with a damping of 3, any frame
    // over a third of a second would pass 1.
    float heading =
        engine::LerpAngle(transformEulerAngles.y, wantedHeading, std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    // The height it flies at, not where a solid pulled it in to: the pull is for this frame.
    float from = placed_ ? unpulledHeight_ : cam.position().y;
    float currentHeight = engine::Lerp(from, wantedHeight, std::clamp(heightDamping * dt, 0.0f, 1.0f));
    // Only the heading and the height are eased; the horizontal distance is exact in each frame
    // until a solid shortens it.
    engine::Vec3 pos = shipPos + engine::AngleAxis(heading, engine::kUp) * engine::Vec3(0, 0, -distance);
    pos.y = currentHeight;
    unpulledHeight_ = currentHeight;
    placed_ = true;
    cam.SetPosition(ClearSight(world(), shipPos + engine::Vec3(0, kSightHeight, 0), pos, obstacleMask));
  }
  cam.LookAt(shipPos);
}

ENGINE_COMPONENT(CraneCameraControl) {
  r.Field("target", &CraneCameraControl::target);
  r.Field("distance", &CraneCameraControl::distance);
  r.Field("height", &CraneCameraControl::height);
  r.Field("rotationOffSet", &CraneCameraControl::rotationOffSet);
  r.Field("rotationDamping", &CraneCameraControl::rotationDamping);
  r.Field("heightDamping", &CraneCameraControl::heightDamping);
  r.Field("obstacleMask", &CraneCameraControl::obstacleMask);
  r.Field("islevelFial", &CraneCameraControl::islevelFial);
  r.Field("isSingleTouch", &CraneCameraControl::isSingleTouch);
  r.Field("xOffset", &CraneCameraControl::xOffset);
  r.Field("yOffset", &CraneCameraControl::yOffset);
  r.Field("mf_FreeHandResponse", &CraneCameraControl::mf_FreeHandResponse);
  r.Field("degrees", &CraneCameraControl::degrees);
  r.Op("TargetGet", &CraneCameraControl::TargetGet);
  r.Op("Resetcam", &CraneCameraControl::Resetcam);
}

}  // namespace harbour

/*
 * Toggles between two camera objects when the first pointer is released within 0.35 seconds of its
 * last release and the drag angle is 0. Update handles the frame's press and release events first
 * and measures the angle afterwards, so a release is judged by the angle left from an earlier
 * frame.
 */
#include "game/ship/SetRotateCam.h"

#include <cmath>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace harbour {

namespace {
constexpr float kDoubleTapSeconds = 0.35f;
constexpr int kPrimary = 0;
}  // namespace

void SetRotateCam::Start() {
  if (RotCam) RotCam->SetActive(false);
}

void SetRotateCam::Update() {
  const auto& input = world().input;
  const float h = float(world().screen.height);
  for (const auto& e : input.pointerEvents()) {
    if (e.finger != kPrimary) continue;
    engine::Vec3 at{e.position.x, h - e.position.y, 0};  // y up, as angles are measured
    if (e.kind == engine::PointerEvent::Kind::Release) {
      // A drag that ends where it began, or runs straight right, has angle 0: a tap.
      if (angle == 0 && time().time < Doubletaptimer + kDoubleTapSeconds) {
        DoubbleTap = true;
        isRotateCam = !isRotateCam;
        if (MainCam) MainCam->SetActive(!isRotateCam);
        if (RotCam) RotCam->SetActive(isRotateCam);
      } else {
        DoubbleTap = false;
      }
      // Stored after the test, so the next release is timed from this one: after 10.0, a release
      // at 10.3 is still under 10.35.
      Doubletaptimer = float(time().time);
      onhold = false;
    } else if (e.kind == engine::PointerEvent::Kind::Press && !DoubbleTap) {
      onhold = true;
      initpos = at;
    }
  }
  if (onhold) {
    if (auto p = input.PointerPosition(kPrimary)) {
      engine::Vec2 d{p->x - initpos.x, (h - p->y) - initpos.y};
      float a = glm::degrees(std::atan2(d.y, d.x));
      // atan2 gives -180 to 180, so straight down, -90, becomes 270. A pointer still at its press
      // point gives 0, which clears the previous drag's angle.
      angle = a < 0 ? a + 360 : a;
    }
  }
}

ENGINE_COMPONENT(SetRotateCam) {
  r.Field("Doubletaptimer", &SetRotateCam::Doubletaptimer);
  r.Field("angle", &SetRotateCam::angle);
  r.Field("onhold", &SetRotateCam::onhold);
  r.Field("DoubbleTap", &SetRotateCam::DoubbleTap);
  r.Field("isRotateCam", &SetRotateCam::isRotateCam);
  r.Field("MainCam", &SetRotateCam::MainCam);
  r.Field("RotCam", &SetRotateCam::RotCam);
}

}  // namespace harbour

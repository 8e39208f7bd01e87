#include "game/ship/SteeringWheel.h"

#include <cmath>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"

namespace harbour {

namespace {
constexpr float kDeadZonePixels = 20;
}

void SteeringWheel::Start() {
  if (UI_Element) rectT = UI_Element->gameObject().GetComponent<engine::RectTransform>();
  InitEventsSystem();
  UpdateRect();
}

void SteeringWheel::InitEventsSystem() {
  if (!UI_Element) return;
  engine::GameObject& wheel = UI_Element->gameObject();
  auto* relay = wheel.GetComponent<engine::PointerEvents>();
  if (!relay) relay = wheel.AddComponent<engine::PointerEvents>();
  relay->Add(engine::PointerEventKind::PointerDown, [this](const engine::PointerData& d) { PressEvent(d); });
  relay->Add(engine::PointerEventKind::Drag, [this](const engine::PointerData& d) { DragEvent(d); });
  relay->Add(engine::PointerEventKind::PointerUp, [this](const engine::PointerData& d) { ReleaseEvent(d); });
}

void SteeringWheel::UpdateRect() {
  if (!rectT) return;
  // Corners are bottom-left, top-left, top-right, bottom-right in pixels from the top left;
  // the centre of the first and third is the wheel's centre.
  auto corners = rectT->GetWorldCorners();
  engine::Vec2 first = corners[0], third = corners[2];
  float width = third.x - first.x, height = third.y - first.y;
  centerPoint = {first.x + width / 2, third.y - height / 2};
}

float SteeringWheel::FingerAngle(engine::Vec2 screenPosition) const {
  // Screen y grows downwards; the wheel's "up" is towards the top of the screen.
  engine::Vec2 v{screenPosition.x - centerPoint.x, centerPoint.y - screenPosition.y};
  float length = glm::length(v);
  if (length < 1e-15f) return 0;
  float cosine = std::clamp(v.y / length, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

void SteeringWheel::PressEvent(const engine::PointerData& eventData) {
  wheelBeingHeld = true;
  fingerHeld_ = true;
  wheelPrevAngle = FingerAngle(eventData.position);
}

void SteeringWheel::DragEvent(const engine::PointerData& eventData) {
  float a = FingerAngle(eventData.position);
  if (glm::length(eventData.position - centerPoint) > kDeadZonePixels) {
    float d = a - wheelPrevAngle;
    // The angle is unsigned, so the right half turns with it and the left half against it:
    // circling clockwise turns the wheel clockwise on both halves.
    wheelAngle += eventData.position.x > centerPoint.x ? d : -d;
  }
  wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const engine::PointerData& eventData) {
  DragEvent(eventData);
  wheelBeingHeld = false;
  fingerHeld_ = false;
}

void SteeringWheel::Update() {
  float dt = time().deltaTime;
  if (!fingerHeld_) {
    // Keys hold the wheel like a finger does while pressed.
    if (keyboardSteer != 0) {
      wheelBeingHeld = true;
      wheelAngle = std::clamp(wheelAngle + keyboardSteer * keyboardDegreesPerSecond * dt, -maximumSteeringAngle,
                              maximumSteeringAngle);
    } else {
      wheelBeingHeld = false;
    }
  }
  if (!wheelBeingHeld && wheelAngle != 0) {
    float step = wheelReleasedSpeed * dt;
    if (std::abs(step) > std::abs(wheelAngle))
      wheelAngle = 0;
    else
      wheelAngle += wheelAngle > 0 ? -step : step;
  }
  if (rectT) rectT->transform().SetLocalEulerAngles({0, 0, -wheelAngle});
}

ENGINE_COMPONENT(SteeringWheel) {
  r.Field("UI_Element", &SteeringWheel::UI_Element);
  r.Field("centerPoint", &SteeringWheel::centerPoint);
  r.Field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle);
  r.Field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed);
  r.Field("wheelAngle", &SteeringWheel::wheelAngle);
  r.Field("wheelPrevAngle", &SteeringWheel::wheelPrevAngle);
  r.Field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld);
  r.Field("keyboardSteer", &SteeringWheel::keyboardSteer);
  r.Field("keyboardDegreesPerSecond", &SteeringWheel::keyboardDegreesPerSecond);
}

}  // namespace harbour

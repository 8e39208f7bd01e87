#pragma once
// The on-screen steering wheel: a finger turning around the wheel's centre turns it (up to
// 700 degrees each way); let go and it springs back to the centre at 300 degrees a second.
// Keys turn the same wheel, so the player sees it move whichever way they steer.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace harbour {

class SteeringWheel : public engine::Component {
 public:
  engine::Ref<engine::Image> UI_Element;  // the wheel picture that is touched and turned
  engine::Ref<engine::RectTransform> rectT;
  engine::Vec2 centerPoint{0};  // screen pixels
  float maximumSteeringAngle = 700;
  float wheelReleasedSpeed = 300;
  float wheelAngle = 0;  // degrees, clockwise positive
  float wheelPrevAngle = 0;
  bool wheelBeingHeld = false;
  // Keyboard steering: -1 left, +1 right, 0 none; reaches full lock in about a second.
  float keyboardSteer = 0;
  float keyboardDegreesPerSecond = 700;

  float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
  float GetAngle() const { return wheelAngle; }

  void Start() override;
  void Update() override;

  void InitEventsSystem();
  void UpdateRect();
  void PressEvent(const engine::PointerData& eventData);
  void DragEvent(const engine::PointerData& eventData);
  void ReleaseEvent(const engine::PointerData& eventData);

 private:
  // Unsigned angle (0..180) between straight up and the finger, seen from the centre.
  float FingerAngle(engine::Vec2 screenPosition) const;
  bool fingerHeld_ = false;
};

}  // namespace harbour

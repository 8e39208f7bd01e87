#pragma once
// A button that gives under the finger: it shrinks to 0.9 while held (also while the game is
// paused) and comes back to `Scalval` when let go. With needLoopAnim it pulses while idle.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace harbour {

class ButtonAnimation : public engine::Component, public engine::PointerHandler {
 public:
  bool _pressed = false;
  bool mb_btnDown = false;
  engine::Vec3 initScaleVal{1};
  engine::Vec3 Scalval{1, 1, 1};
  bool needLoopAnim = false;

  static constexpr float kPressed = 0.9f;

  void Start() override;
  void Update() override;
  void OnDisabled() override;
  void OnPointerDown(const engine::PointerData&) override { _pressed = true; }
  void OnPointerUp(const engine::PointerData&) override { _pressed = false; }

  void AutoAnimate();
  void ButtonDownAnim();
  void ButtonUpAnim();
};

}  // namespace harbour

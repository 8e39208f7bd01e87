/*
 * The pointer handlers only set _pressed; Update compares it with mb_btnDown, the state last
 * shown, and starts a tween once for each change. A press and release between two updates
 * therefore shows nothing.
 */
#include "game/presentation/ButtonAnimation.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace harbour {

void ButtonAnimation::Start() {
  initScaleVal = transform().localScale();
  if (needLoopAnim) AutoAnimate();
}

void ButtonAnimation::Update() {
  if (_pressed && !mb_btnDown)
    ButtonDownAnim();
  else if (!_pressed && mb_btnDown)
    ButtonUpAnim();
}

// A button switched off while held comes back at its own size.
void ButtonAnimation::OnDisabled() {
  // Both flags are cleared so that the next Update finds no change to act on.
  _pressed = false;
  // Only a button shown as pressed is reset; an idle pulse is not stopped here.
  if (mb_btnDown) {
    mb_btnDown = false;
    engine::Tween::Stop(gameObject());
    transform().SetLocalScale({Scalval.x, Scalval.y, transform().localScale().z});
  }
}

void ButtonAnimation::AutoAnimate() {
  engine::GameObject& o = gameObject();
  engine::Tween::ScaleTo(o, o.transform.localScale() * 1.25f, {.time = 0.7f, .loop = engine::LoopType::PingPong});
  // The anchored position is scaled, not shifted: an x of 200 drifts to 203, while 0 stays put.
  if (auto* rect = o.GetComponent<engine::RectTransform>())
    engine::Tween::SlideTo(o, rect->anchoredPosition * 1.015f, {.time = 0.7f, .loop = engine::LoopType::PingPong});
}

void ButtonAnimation::ButtonDownAnim() {
  mb_btnDown = true;
  engine::Vec3 s = transform().localScale();
  // Zero time makes the size change at once, and z keeps its present value.
  engine::Tween::ScaleTo(gameObject(), {kPressed, kPressed, s.z},
                         {.time = 0, .ignoreTimeScale = true, .replace = true});
}

void ButtonAnimation::ButtonUpAnim() {
  mb_btnDown = false;
  engine::Vec3 s = transform().localScale();
  engine::Tween::ScaleTo(gameObject(), {Scalval.x, Scalval.y, s.z},
                         {.time = 0, .ignoreTimeScale = true, .replace = true});
  // The press took the place of the idle pulse, so it is started afresh.
  if (needLoopAnim) AutoAnimate();
}

ENGINE_COMPONENT(ButtonAnimation) {
  r.Field("Scalval", &ButtonAnimation::Scalval);
  r.Field("needLoopAnim", &ButtonAnimation::needLoopAnim);
  r.Op("AutoAnimate", &ButtonAnimation::AutoAnimate);
  r.Op("ButtonDownAnim", &ButtonAnimation::ButtonDownAnim);
  r.Op("ButtonUpAnim", &ButtonAnimation::ButtonUpAnim);
}

}  // namespace harbour

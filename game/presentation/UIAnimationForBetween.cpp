/*
 * Plays the entrance and exit chosen by the flags inherited from MoveUIBase, whose SetUp must run
 * before the first Animate. The flags are independent, so slides, scaling and a fade can run
 * together.
 */
#include "game/presentation/UIAnimationForBetween.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Colorable.h"

namespace harbour {

void UIAnimationForBetween::Start() {
  SetUp();
  Animate();
}

void UIAnimationForBetween::Animate() {
  engine::GameObject& o = gameObject();
  if (xDir) engine::Tween::SlideToX(o, _val, Options(delay, true));
  if (yDir) engine::Tween::SlideToY(o, _val, Options(delay, true));
  if (scale) engine::Tween::ScaleAdd(o, {_val, _val, 0}, Options(delay, true));
  if (alphaFade) {
    // Each tintable component is made transparent first, so that the fade to 1 starts from
    // nothing; the colour itself is kept.
    for (auto& c : o.components())
      if (auto* tint = dynamic_cast<engine::Colorable*>(c.get())) {
        engine::Color col = tint->GetColor();
        col.a = 0;
        tint->SetColor(col);
      }
    // The fade has its own options, so it does not wait for delay as the slides do.
    engine::Tween::AlphaTo(o, 1, {.time = 0.5f, .ignoreTimeScale = true});
  }
}

void UIAnimationForBetween::ReverseAnimate() {
  // The exit goes one unit past _val: with _val = 0 the target is -1 when left is set, otherwise
  // 1. Only the slides are reversed, and without a delay.
  if (xDir) engine::Tween::SlideToX(gameObject(), left ? _val - 1 : _val + 1, Options(0, true));
  if (yDir) engine::Tween::SlideToY(gameObject(), up ? _val + 1 : _val - 1, Options(0, true));
}

ENGINE_COMPONENT(UIAnimationForBetween) {
  r.Base<MoveUIBase>();
  r.Op("Animate", &UIAnimationForBetween::Animate);
  r.Op("ReverseAnimate", &UIAnimationForBetween::ReverseAnimate);
}

}  // namespace harbour

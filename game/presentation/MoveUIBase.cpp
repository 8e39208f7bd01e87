/*
 * SetUp stores the home coordinate in _val and shifts the element away; CallStart and Call bring
 * it in, and Reverse sends it out again. _val has two uses, a home for slides and an amount for
 * popup and scale. SetUp has to run before the others, since it also fills in the time and the
 * home scale they use.
 */
#include "game/presentation/MoveUIBase.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace harbour {

// Gathers the scene's settings for a tween; realTime makes it run regardless of the game's time
// scale.
engine::TweenOptions MoveUIBase::Options(float withDelay, bool realTime) const {
  return {.time = time, .delay = withDelay, .ease = effectType, .loop = loopType, .ignoreTimeScale = realTime};
}

// Takes the element's place as home and puts it off to its starting side.
void MoveUIBase::SetUp() {
  // Zeros are replaced in the fields themselves, so later code can use them as they stand.
  if (addValue == 0) addValue = 1;
  if (time == 0) time = 1;
  homeScale_ = transform().localScale();
  auto* rect = GetComponent<engine::RectTransform>();
  // Without a RectTransform there is no home to record, and _val keeps its scene value.
  if (!rect) return;
  if (xDir) {
    _val = rect->anchoredPosition.x;
    // With home x 100 and addValue 500 it starts at -400 if left is set, otherwise at 600.
    rect->anchoredPosition.x = left ? _val - float(addValue) : _val + float(addValue);
  }
  if (yDir) {
    _val = rect->anchoredPosition.y;
    // Here up adds: home y 50 and addValue 300 start at 350, or at -250 without it.
    rect->anchoredPosition.y = up ? _val + float(addValue) : _val - float(addValue);
  }
}

void MoveUIBase::OnCreated() {
  // The home must be recorded before a slide can aim for it.
  SetUp();
  if (directPlay) CallStart();
}

void MoveUIBase::CallStart() {
  engine::GameObject& o = gameObject();
  if (popup) {
    // The default is stored in the field, so later calls start from it too.
    if (_val == 0) _val = -0.1f;
    // From the small size now (not after the delay), back to its own.
    o.transform.SetLocalScale({_val, _val, homeScale_.z});
    engine::Tween::ScaleTo(o, homeScale_, Options(delay));
  }
  if (scale) {
    if (_val == 0) _val = -0.02f;
    // The amount is added, not multiplied: a scale of 1 with -0.02 goes to 0.98.
    engine::Tween::ScaleAdd(o, {_val, _val, 0}, Options(delay));
  }
  // The fade takes only the time and delay, not the scene's ease or loop, and covers the children.
  if (alphaFade) engine::Tween::AlphaTo(o, _alphaVal, {.time = time, .delay = delay, .includeChildren = true});
  if (moveToPos) engine::Tween::SlideTo(o, {_pos.x, _pos.y}, Options(delay));
  // A fading element is not slid from here; Call has to be used for that.
  if (!alphaFade) Call();
}

void MoveUIBase::Call() {
  if (xDir) engine::Tween::SlideToX(gameObject(), _val, Options(delay));
  if (yDir) engine::Tween::SlideToY(gameObject(), _val, Options(delay));
}

void MoveUIBase::CallWithReverse() {
  // The way in ignores the time scale, so it also plays while the game is paused.
  if (xDir) engine::Tween::SlideToX(gameObject(), _val, Options(delay, true));
  if (yDir) engine::Tween::SlideToY(gameObject(), _val, Options(delay, true));
  // The delay is not counted: with time 1 and no delay, Reverse comes at 2 s, one second after
  // arrival.
  Invoke(&MoveUIBase::Reverse, time + 1);
}

void MoveUIBase::Reverse() {
  // Moves by 1, not by addValue: from home 100 with left set it ends at 99.
  if (xDir) engine::Tween::SlideToX(gameObject(), left ? _val - 1 : _val + 1, Options(revdelay));
  if (yDir) engine::Tween::SlideToY(gameObject(), up ? _val + 1 : _val - 1, Options(revdelay));
  // Only slides and fades are reversed; popup, scale and moveToPos are left as they are.
  if (alphaFade) engine::Tween::AlphaTo(gameObject(), 0, {.time = time, .delay = revdelay, .includeChildren = true});
}

ENGINE_COMPONENT(MoveUIBase) {
  r.Field("xDir", &MoveUIBase::xDir);
  r.Field("yDir", &MoveUIBase::yDir);
  r.Field("left", &MoveUIBase::left);
  r.Field("up", &MoveUIBase::up);
  r.Field("scale", &MoveUIBase::scale);
  r.Field("popup", &MoveUIBase::popup);
  r.Field("directPlay", &MoveUIBase::directPlay);
  r.Field("time", &MoveUIBase::time);
  r.Field("delay", &MoveUIBase::delay);
  r.Field("revdelay", &MoveUIBase::revdelay);
  r.Field("_val", &MoveUIBase::_val);
  r.Field("_alphaVal", &MoveUIBase::_alphaVal);
  r.Field("effectType", &MoveUIBase::effectType);
  r.Field("loopType", &MoveUIBase::loopType);
  r.Field("addValue", &MoveUIBase::addValue);
  r.Field("_pos", &MoveUIBase::_pos);
  r.Field("alphaFade", &MoveUIBase::alphaFade);
  r.Field("moveToPos", &MoveUIBase::moveToPos);
  r.Op("CallStart", &MoveUIBase::CallStart);
  r.Op("Call", &MoveUIBase::Call);
  r.Op("CallWithReverse", &MoveUIBase::CallWithReverse);
  r.Op("Reverse", &MoveUIBase::Reverse);
}

}  // namespace harbour

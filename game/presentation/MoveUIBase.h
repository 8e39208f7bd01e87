#pragma once
// An interface element that comes in and goes out by itself: it waits `addValue` canvas
// units off its place (left or right, above or below) and slides home, pops in from a small
// size, pulses by adding to its scale, fades, or moves to a set place, with the scene's
// time, delay, ease and loop. Reverse sends it back one unit past home (and fades it out).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenOptions.h"

namespace harbour {

class MoveUIBase : public engine::Component {
 public:
  bool xDir = false, yDir = false;
  bool left = false, up = false;
  bool scale = false;
  bool popup = false;
  bool directPlay = false;
  float time = 0;  // 0 means 1
  float delay = 0, revdelay = 0;
  float _val = 0;  // home x or y (set at creation); the amount for popup and scale
  float _alphaVal = 1;
  engine::EaseType effectType = engine::EaseType::Linear;
  engine::LoopType loopType = engine::LoopType::None;
  int addValue = 0;      // 0 means 1
  engine::Vec3 _pos{0};  // moveToPos: the anchored place to go to (x, y)
  bool alphaFade = false, moveToPos = false;

  void OnCreated() override;

  void CallStart();
  void Call();
  void CallWithReverse();
  void Reverse();

 protected:
  void SetUp();
  engine::TweenOptions Options(float withDelay, bool realTime = false) const;
  engine::Vec3 homeScale_{1};
};

}  // namespace harbour

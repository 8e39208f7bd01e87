#pragma once
// Like MoveUIBase, but it always plays when it starts and runs on real time, so it moves in
// on pages shown while the game is paused; a fade comes in from nothing over half a second.
#include "game/presentation/MoveUIBase.h"

namespace harbour {

class UIAnimationForBetween : public MoveUIBase {
 public:
  void OnCreated() override {}
  void Start() override;
  void Animate();
  void ReverseAnimate();
};

}  // namespace harbour

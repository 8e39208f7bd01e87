#pragma once
// Drives a figure's animation controller through the integer parameters "IdleWalkRun"
// (0 idle, 1 run, 2 walk) and "IdleNumber" (idle variant 0..10, 100 while moving). The
// wanted motion is class-wide: any figure's call switches every figure.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace harbour {

class CharacterAnimator : public engine::Component {
 public:
  int i_idleWalkRun = 0;  // 0 idle, 1 run, 2 walk
  engine::Ref<engine::Animator> _self;
  static bool walk;
  static bool idle;
  static bool run;

  void Start() override;
  void Update() override;

  void HumanBeingAICall();
  void ResetAnimatorIdle();
  void ResetAnimatorWalk();
  void WalkTo();
  // For the clips' animation events only (public so they can reach it by name).
  void SetRandomIdleNumber();
};

}  // namespace harbour

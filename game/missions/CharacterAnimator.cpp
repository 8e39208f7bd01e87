/*
 * Turns three shared motion flags into parameters of each figure's own animator. The three motion
 * calls set one flag and clear the other two, and every figure's Update then picks the change up.
 * The motion number therefore reaches the animator a step later than IdleNumber, which the calls
 * write at once, and only on the figure they were made on.
 */
#include "game/missions/CharacterAnimator.h"

#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"

namespace harbour {

bool CharacterAnimator::walk = false;
bool CharacterAnimator::idle = false;
bool CharacterAnimator::run = false;

namespace {
constexpr const char* kMotion = "IdleWalkRun";
constexpr const char* kIdleVariant = "IdleNumber";
constexpr int kMoving = 100;  // the idle variant while walking or running
}  // namespace

void CharacterAnimator::Start() {
  engine::Animator* a = GetComponent<engine::Animator>();
  // The animator on the object itself is preferred; otherwise one found among its children is
  // used.
  _self = a ? a : gameObject().GetComponentInChildren<engine::Animator>();
}

void CharacterAnimator::Update() {
  // Without an animator the figure does nothing, though its calls still set the flags for the
  // others.
  if (!_self) return;
  // Later flags win: run over idle, idle over walk.
  if (walk) i_idleWalkRun = 2;
  // The variant is put back to 0 in every frame while this flag is set, on figures that did not
  // receive the call too.
  if (idle) {
    i_idleWalkRun = 0;
    _self->SetInteger(kIdleVariant, 0);
  }
  if (run) i_idleWalkRun = 1;
  // Written only on a difference. With no flag set, i_idleWalkRun keeps its last or configured
  // value.
  if (_self->GetInteger(kMotion) != i_idleWalkRun) _self->SetInteger(kMotion, i_idleWalkRun);
}

void CharacterAnimator::HumanBeingAICall() {
  run = true;
  walk = idle = false;
  if (_self) _self->SetInteger(kIdleVariant, kMoving);
}

void CharacterAnimator::ResetAnimatorIdle() {
  idle = true;
  walk = run = false;
  if (_self) _self->SetInteger(kIdleVariant, 0);
}

void CharacterAnimator::ResetAnimatorWalk() {
  walk = true;
  idle = run = false;
  if (_self) _self->SetInteger(kIdleVariant, kMoving);
}

void CharacterAnimator::WalkTo() {}

// Changes the variant of this figure alone and leaves the shared motion flags as they are.
void CharacterAnimator::SetRandomIdleNumber() {
  if (_self) _self->SetInteger(kIdleVariant, engine::Random::Range(0, 11));
}

ENGINE_COMPONENT(CharacterAnimator) {
  r.Field("i_idleWalkRun", &CharacterAnimator::i_idleWalkRun);
  r.Static("walk", &CharacterAnimator::walk);
  r.Static("idle", &CharacterAnimator::idle);
  r.Static("run", &CharacterAnimator::run);
  r.Op("HumanBeingAICall", &CharacterAnimator::HumanBeingAICall);
  r.Op("ResetAnimatorIdle", &CharacterAnimator::ResetAnimatorIdle);
  r.Op("ResetAnimatorWalk", &CharacterAnimator::ResetAnimatorWalk);
  r.Op("SetRandomIdleNumber", &CharacterAnimator::SetRandomIdleNumber);
  r.Op("WalkTo", &CharacterAnimator::WalkTo);
}

}  // namespace harbour

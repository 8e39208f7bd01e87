/*
 * Start records the local rest pose, and each Update builds the pose afresh from it and the phase,
 * so no error piles up.
 */
#include "game/ship/HullBob.h"

#include <cmath>

#include "engine/data/Registry.h"

namespace harbour {

void HullBob::Start() {
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  rested_ = true;
}

void HullBob::Update() {
  // Adding up the phase lets period change without a jump; the floor of 0.1 keeps a zero period
  // from dividing by zero.
  phase_ += time().deltaTime * 2 * M_PI / std::max(0.1f, period);
  float s = float(std::sin(phase_));
  float c = float(std::sin(phase_ * 0.73 + 1.1));  // a second, slower wave so it never looks mechanical
  transform().SetLocalPosition(restPosition_ + engine::Vec3(0, heave * s, 0));
  transform().SetLocalRotation(restRotation_ * engine::EulerToQuat({pitch * c, 0, roll * s}));
}

void HullBob::OnDisabled() {
  // Before Start the stored pose is just the defaults.
  if (!rested_) return;
  transform().SetLocalPosition(restPosition_);
  transform().SetLocalRotation(restRotation_);
}

ENGINE_COMPONENT(HullBob) {
  r.Field("heave", &HullBob::heave);
  r.Field("roll", &HullBob::roll);
  r.Field("pitch", &HullBob::pitch);
  r.Field("period", &HullBob::period);
}

}  // namespace harbour

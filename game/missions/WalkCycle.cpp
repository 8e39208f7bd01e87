#include "game/missions/WalkCycle.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace harbour {

namespace {
engine::GameObject* FindInTree(engine::GameObject& root, std::string_view name) {
  for (engine::GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (engine::GameObject* deeper = FindInTree(*child, name)) return deeper;
  }
  return nullptr;
}

struct LimbName {
  const char* name;
  float sign;
  bool arm;
};
// Each arm swings against the leg on its own side.
constexpr LimbName kLimbs[] = {{"LegL", 1, false}, {"LegR", -1, false}, {"ArmL", -1, true}, {"ArmR", 1, true}};

// Faster than this (units per second) counts as walking; slower is a figure at rest.
constexpr float kWalkingSpeed = 0.05f;
}  // namespace

void WalkCycle::OnEnabled() {
  // A figure shown again somewhere else must not take the jump for a stride.
  lastPosition_ = transform().position();
}

void WalkCycle::Start() {
  for (size_t i = 0; i < limbs_.size(); ++i) {
    limbs_[i].sign = kLimbs[i].sign;
    limbs_[i].arm = kLimbs[i].arm;
    if (engine::GameObject* o = FindInTree(gameObject(), kLimbs[i].name)) {
      limbs_[i].bone = &o->transform;
      limbs_[i].rest = o->transform.localRotation();
    }
  }
  lastPosition_ = transform().position();
}

void WalkCycle::Update() {
  const float dt = time().deltaTime;
  if (dt <= 0) return;  // paused: hold the pose
  const engine::Vec3 here = transform().position();
  engine::Vec3 moved = here - lastPosition_;
  moved.y = 0;  // climbing a gangway is not extra stride
  lastPosition_ = here;
  const float distance = glm::length(moved);
  const bool walking = distance / dt > kWalkingSpeed;
  amount_ += ((walking ? 1.0f : 0.0f) - amount_) * engine::Clamp01(settleRate * dt);
  // The phase follows the ground covered, so the feet keep pace with the speed.
  if (strideLength > 0)
    phase_ = std::fmod(phase_ + 2 * std::numbers::pi * distance / strideLength, 2 * std::numbers::pi);
  const float wave = float(std::sin(phase_)) * amount_;
  for (Limb& limb : limbs_) {
    engine::Transform* bone = limb.bone.get();
    if (!bone) continue;
    const float degrees = limb.sign * (limb.arm ? armSwing : legSwing) * wave;
    if (limb.posed && std::memcmp(&degrees, &limb.degrees, sizeof degrees) == 0 &&
        std::memcmp(&bone->localRotation(), &limb.given, sizeof limb.given) == 0)
      continue;
    bone->SetLocalRotation(limb.rest * engine::AngleAxis(degrees, engine::kRight));
    limb.degrees = degrees;
    limb.given = bone->localRotation();
    limb.posed = true;
  }
}

ENGINE_COMPONENT(WalkCycle) {
  r.Field("strideLength", &WalkCycle::strideLength);
  r.Field("legSwing", &WalkCycle::legSwing);
  r.Field("armSwing", &WalkCycle::armSwing);
  r.Field("settleRate", &WalkCycle::settleRate);
}

}  // namespace harbour

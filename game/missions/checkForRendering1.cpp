#include "game/missions/checkForRendering1.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/missions/AICarScript.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

namespace {

// Metres allowed past a shape's bounding sphere: more than the physics' margins and minimum
// sizes, and than a moving body's pose can be away from its transform's.
constexpr float kReachSlack = 1;

}  // namespace

void checkForRendering1::Start() {
  target = &transform();
  body_ = GetComponent<engine::Rigidbody>();
  driver_ = GetComponent<AICarScript>();
}

void checkForRendering1::Update() {
  if (!target) return;
  const engine::Vec3 origin = target->position();
  const engine::Vec3 direction = target->forward();
  // The vehicle's own colliders, its body's among them, are all on it or below it.
  const auto hit = AnythingInView(origin, direction)
                       ? engine::Physics::RaycastPast(world(), gameObject(), origin, direction, kViewDistance, viewMask)
                       : std::nullopt;
  const engine::GameObject* seen = hit ? &hit->collider->gameObject() : nullptr;
  const bool moving = body_ && !body_->isKinematic;
  if (seen) {
    if (seen->CompareTag(tags::kVehicle) || seen->CompareTag(tags::kAiCars) ||
        (seen->CompareTag(tags::kMainBus) && moving))
      StopMe();
  } else if (body_ && body_->isKinematic) {
    StartMe();
  }
}

bool checkForRendering1::AnythingInView(const engine::Vec3& origin, const engine::Vec3& direction) {
  if (inViewAt_ != world().structureEpoch() || inViewMask_ != viewMask.value) {
    inViewAt_ = world().structureEpoch();
    inViewMask_ = viewMask.value;
    inView_.clear();
    // Visited in place: the structure changes now and then while the level runs (something
    // shown or hidden), and a list of every collider each time would be a heap allocation.
    world().ForEachComponent<engine::Collider>([this](const engine::Collider* c) {
      if (viewMask.Contains(c->gameObject().layer) && !c->gameObject().IsChildOf(gameObject())) inView_.push_back(c);
    });
  }
  const float length = glm::length(direction);
  if (!(length > 0)) return true;  // the physics' own answer for a ray that goes nowhere
  const engine::Vec3 forward = direction / length;
  for (const engine::Collider* c : inView_) {
    const engine::Transform& t = c->transform();
    const engine::Vec3 scale = glm::abs(t.lossyScale());
    // Unbounded for a shape that does not say: the ray is cast.
    const float reach = c->boundingRadius() * std::max({scale.x, scale.y, scale.z}) + kReachSlack;
    const engine::Vec3 at = t.TransformPoint(c->center);  // where the physics has the shape
    const float along = std::clamp(glm::dot(at - origin, forward), 0.0f, kViewDistance);
    const engine::Vec3 off = at - (origin + forward * along);
    if (!(glm::dot(off, off) > reach * reach)) return true;
  }
  return false;
}

void checkForRendering1::StopMe() {
  if (body_) body_->SetKinematic(true);
  if (driver_) {
    driver_->SetEnabled(false);
    driver_->EngineTorque = 0;
    driver_->BrakePower = 200;
  }
  Invoke(&checkForRendering1::tryingToRemoveMe, kRemoveAfter);
}

void checkForRendering1::StartMe() {
  if (body_) body_->SetKinematic(false);
  if (driver_) {
    driver_->SetEnabled(true);
    driver_->EngineTorque = 100;
    driver_->BrakePower = 0;
  }
  // Without this a vehicle that drives on would still be switched off at the end of its wait.
  CancelInvoke(&checkForRendering1::tryingToRemoveMe);
}

void checkForRendering1::tryingToRemoveMe() {
  if (engine::GameObject* parent = gameObject().parent()) parent->SetActive(false);
}

ENGINE_COMPONENT(checkForRendering1) {
  r.Field("viewMask", &checkForRendering1::viewMask);
  r.Op("StopMe", &checkForRendering1::StopMe);
  r.Op("StartMe", &checkForRendering1::StartMe);
  r.Op("tryingToRemoveMe", &checkForRendering1::tryingToRemoveMe);
}

}  // namespace harbour

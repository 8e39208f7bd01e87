/*
 * Turns its object towards a cached goal each frame; when that goal is gone or inactive, the frame
 * goes to finding another and turning resumes on the next.
 */
#include "game/ship/ArrowLookAt.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

namespace {
// A goal switched off (a pier that has done its part) counts as gone.
bool Present(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void ArrowLookAt::OnCreated() { LookTheArrow(); }

void ArrowLookAt::Start() { MyDestination = world().FindWithTag(tags::kTarget); }

// With neither found, lookatObj keeps its old value, so Update searches again next frame.
void ArrowLookAt::LookTheArrow() {
  if (engine::GameObject* target = world().FindWithTag(tags::kTarget))
    lookatObj = target;
  else if (Present(MyDestination))
    lookatObj = MyDestination;
}

void ArrowLookAt::Update() {
  if (!Present(lookatObj)) {
    LookTheArrow();
    return;
  }
  const engine::Vec3 goal = lookatObj->transform.position();
  // At almost zero distance there is no direction to look along, so the last rotation stays.
  if (glm::distance(goal, transform().position()) > 1e-3f) transform().LookAt(goal);
}

ENGINE_COMPONENT(ArrowLookAt) {
  r.Field("MyDestination", &ArrowLookAt::MyDestination);
  r.Op("LookTheArrow", &ArrowLookAt::LookTheArrow);
}

}  // namespace harbour

/*
 * Fills the segment list in route order, switches each segment off and then lights the first, all
 * once at start.
 */
#include "game/ship/PathGlowOn.h"

#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

PathGlowOn* PathGlowOn::PathGlowScript = nullptr;

void PathGlowOn::Start() {
  PathGlowScript = this;
  // Only the number of tagged objects matters, as each slot is looked up again by name: three give
  // Path1 to Path3, and a missing name leaves an empty slot.
  const std::vector<engine::GameObject*> tagged = world().FindAllWithTag(tags::kPath);
  pathArray.assign(tagged.begin(), tagged.end());
  // In segment order: slot i holds "Path<i+1>".
  for (size_t i = 0; i < pathArray.size(); ++i) pathArray[i] = world().Find("Path" + std::to_string(i + 1));
  engine::GameObject* first = nullptr;
  for (auto& segment : pathArray) {
    if (!segment) continue;
    if (segment->name == "Path1") first = segment.get();
    segment->SetActive(false);
  }
  // Comes after the loop, which switches Path1 off too.
  if (first) first->SetActive(true);
}

void PathGlowOn::OnDestroyed() {
  if (PathGlowScript == this) PathGlowScript = nullptr;
}

ENGINE_COMPONENT(PathGlowOn) {}

}  // namespace harbour

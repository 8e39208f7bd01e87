/*
 * Polls the pages each frame but touches the hud only when the covered state flips, so a hud
 * object switched elsewhere in between stays as it was set.
 */
#include "game/level/PageCover.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace harbour {

void PageCover::Update() {
  bool covered = false;
  for (const auto& page : pages) covered = covered || (page && page->activeInHierarchy());
  if (covered == covered_) return;
  covered_ = covered;
  for (const auto& o : hud)
    if (o) o->SetActive(!covered);
}

ENGINE_COMPONENT(PageCover) {
  r.Field("pages", &PageCover::pages);
  r.Field("hud", &PageCover::hud);
}

}  // namespace harbour

/*
 * A repeating timer flips one flag that picks the material; themes past the second are not shown.
 */
#include "game/presentation/ChangeMat.h"

#include "engine/data/Registry.h"
#include "engine/render/Renderer.h"

namespace harbour {

namespace {
void Put(engine::Component& c, const engine::Material& m) {
  if (auto* r = c.GetComponent<engine::Renderer>()) r->material = m;
}
}  // namespace

void ChangeMat::Start() {
  // An empty list leaves the material alone and starts no timer.
  if (themes.empty()) return;
  Put(*this, themes[0]);
  InvokeRepeating(&ChangeMat::Swap, 2, 2);
}

void ChangeMat::Swap() {
  // A single theme has nothing to alternate with.
  if (themes.size() < 2) return;
  second_ = !second_;
  Put(*this, themes[second_ ? 1 : 0]);
}

ENGINE_COMPONENT(ChangeMat) {
  r.Field("themes", &ChangeMat::themes);
  r.Op("Swap", &ChangeMat::Swap);
}

}  // namespace harbour

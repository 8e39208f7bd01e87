/*
 * Flips a flag on a repeating timer and colours the text from it; without a text only the flag
 * changes.
 */
#include "game/presentation/Change_colorr.h"

#include "engine/data/Registry.h"

namespace harbour {

void Change_colorr::Start() { InvokeRepeating(&Change_colorr::Blink, 2, 1); }

void Change_colorr::Blink() {
  cyan_ = !cyan_;
  if (name) name->color = cyan_ ? kCyan : kWhite;
}

ENGINE_COMPONENT(Change_colorr) {
  r.Field("name", &Change_colorr::name);
  r.Op("Blink", &Change_colorr::Blink);
}

}  // namespace harbour

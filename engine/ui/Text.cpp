/*
 * Registers the data fields of Text by name; the component has no other code here.
 */
#include "engine/ui/Text.h"

#include "engine/data/Registry.h"

namespace engine {

ENGINE_COMPONENT(Text) {
  r.Field("text", &Text::text);
  r.Field("fontSize", &Text::fontSize);
  r.Field("color", &Text::color);
  r.Field("alignment", &Text::alignment);
  r.Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine

/*
 * Registers the component with no fields or operations to offer.
 */
#include "game/presentation/Help.h"

#include "engine/data/Registry.h"

namespace harbour {

ENGINE_COMPONENT(Help) {}

}  // namespace harbour

/*
 * Registers the marker with an empty body, having no data.
 */
#include "game/presentation/LevelObject.h"

#include "engine/data/Registry.h"

namespace harbour {

ENGINE_COMPONENT(LevelObject) {}

}  // namespace harbour

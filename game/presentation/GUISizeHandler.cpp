/*
 * Registers the two sizes so that scene data can set them.
 */
#include "game/presentation/GUISizeHandler.h"

#include "engine/data/Registry.h"

namespace harbour {

ENGINE_COMPONENT(GUISizeHandler) {
  r.Field("screenWidth", &GUISizeHandler::screenWidth);
  r.Field("screenHeight", &GUISizeHandler::screenHeight);
}

}  // namespace harbour

/*
 * Turns its object by a fixed step per update, so the speed follows the frame rate.
 */
#include "game/presentation/StarRot.h"

#include "engine/data/Registry.h"

namespace harbour {

void StarRot::Update() { transform().Rotate({0, 0, -1}); }

ENGINE_COMPONENT(StarRot) {}

}  // namespace harbour

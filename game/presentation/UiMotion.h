#pragma once
// The entrances the menus share: grow from nothing to a scale, slide in from a height.
// Each starts from its first frame, so a delayed entrance waits unseen rather than showing
// the element at home first.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenOptions.h"

namespace harbour {

// Shrinks the element to zero width and height now and grows it back to `home`.
void GrowIn(engine::GameObject& element, const engine::Vec3& home, engine::TweenOptions options);
// Puts a user-interface element at anchored y = `fromY` now and slides it back to `homeY`.
void SlideInY(engine::GameObject& element, float fromY, float homeY, engine::TweenOptions options);

}  // namespace harbour

/*
 * Sets an element's first frame at once, then leaves the way home to a tween.
 */
#include "game/presentation/UiMotion.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace harbour {

void GrowIn(engine::GameObject& element, const engine::Vec3& home, engine::TweenOptions options) {
  // Depth is at its final value from the start, so only width and height grow.
  element.transform.SetLocalScale({0, 0, home.z});
  engine::Tween::ScaleTo(element, home, std::move(options));
}

void SlideInY(engine::GameObject& element, float fromY, float homeY, engine::TweenOptions options) {
  if (auto* rect = element.GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = fromY;
  engine::Tween::SlideToY(element, homeY, std::move(options));
}

}  // namespace harbour

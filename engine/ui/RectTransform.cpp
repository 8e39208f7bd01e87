/*
 * Answers where an element is on screen by asking for its layout against the world's current
 * screen on each call, keeping no result here, and registers the component's data fields by name.
 */
#include "engine/ui/RectTransform.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  auto layout = LayoutOf(gameObject(), world().screen);
  return layout ? layout->Corners() : std::array<Vec2, 4>{};
}

PixelRect RectTransform::ScreenRect() const {
  auto layout = LayoutOf(gameObject(), world().screen);
  return layout ? layout->Bounds() : PixelRect{};
}

ENGINE_COMPONENT(RectTransform) {
  r.Field("anchorMin", &RectTransform::anchorMin);
  r.Field("anchorMax", &RectTransform::anchorMax);
  r.Field("pivot", &RectTransform::pivot);
  r.Field("sizeDelta", &RectTransform::sizeDelta);
  r.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace engine

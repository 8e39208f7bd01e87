/*
 * Keeps a slider's value, its handle and its listeners in step. A press or drag goes through
 * Follow, which turns the finger's place into a fraction of the range and hands it to SetValue;
 * that constrains it, moves the handle, then runs the data-defined calls and after them the code
 * listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

float Slider::Constrain(float v) const {
  // Sorting the ends lets minValue be the larger one. Whole numbers shrink the range inward: for
  // 0.5 to 3.7 the limits are 1 and 3, so 3.6 rounds to 4 and is clamped to 3.
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  if (wholeNumbers) {
    v = std::round(v);
    low = std::ceil(low);
    high = std::floor(high);
  }
  // std::clamp requires low <= high, which rounding inward can break: 0.2 to 0.8 gives low 1 and
  // high 0.
  return std::clamp(v, low, std::max(low, high));
}

void Slider::SetValueWithoutNotify(float v) {
  value = Constrain(v);
  PlaceHandle();
}

void Slider::PlaceHandle() {
  if (!handle) return;
  float t = normalizedValue();
  // Anchors count from the left and bottom, so these two directions are mirrored: a quarter of the
  // way top to bottom is y 0.75.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  Vec2 at = vertical ? Vec2(0.5f, t) : Vec2(t, 0.5f);
  handle->anchorMin = at;
  handle->anchorMax = at;
  handle->anchoredPosition = {0, 0};
}

void Slider::SetValue(float v) {
  float next = Constrain(v);
  // A drag that stays on the same step reports nothing: on a whole-number range of 0 to 10, 5.2
  // and 5.4 both become 5.
  if (next == value) return;
  value = next;
  PlaceHandle();
  InvokeCalls(onValueChanged, value, gameObject());
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& listener : listeners)
    if (listener) listener(value);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0 : Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::Follow(const PointerData& d) {
  if (!interactable) return;
  auto layout = LayoutOf(gameObject(), world().screen);
  auto local = layout ? layout->ToLocal(d.position) : std::nullopt;
  if (!local) return;
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  float lo = vertical ? layout->min.y : layout->min.x, hi = vertical ? layout->max.y : layout->max.x;
  // A rectangle without extent along the slider would make the division below divide by zero.
  if (hi <= lo) return;
  float t = Clamp01(((vertical ? local->y : local->x) - lo) / (hi - lo));
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetValue(minValue + (maxValue - minValue) * t);
}

ENGINE_COMPONENT(Slider) {
  r.Field("minValue", &Slider::minValue);
  r.Field("maxValue", &Slider::maxValue);
  r.Field("wholeNumbers", &Slider::wholeNumbers);
  r.Field("interactable", &Slider::interactable);
  r.Field("value", &Slider::value);
  r.Field("onValueChanged", &Slider::onValueChanged);
  r.Field("direction", &Slider::direction);
  r.Field("handle", &Slider::handle);
  r.Op("SetValue", &Slider::SetValue);
}

}  // namespace engine

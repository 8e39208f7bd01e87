#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

float Slider::Constrain(float v) const {
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  if (wholeNumbers) {
    v = std::round(v);
    low = std::ceil(low);
    high = std::floor(high);
  }
  return std::clamp(v, low, std::max(low, high));
}

void Slider::SetValueWithoutNotify(float v) { value = Constrain(v); }

void Slider::SetValue(float v) {
  float next = Constrain(v);
  if (next == value) return;
  value = next;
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
  if (!local || layout->max.x <= layout->min.x) return;
  float t = Clamp01((local->x - layout->min.x) / (layout->max.x - layout->min.x));
  SetValue(minValue + (maxValue - minValue) * t);
}

ENGINE_COMPONENT(Slider) {
  r.Field("minValue", &Slider::minValue);
  r.Field("maxValue", &Slider::maxValue);
  r.Field("wholeNumbers", &Slider::wholeNumbers);
  r.Field("interactable", &Slider::interactable);
  r.Field("value", &Slider::value);
  r.Field("onValueChanged", &Slider::onValueChanged);
  r.Op("SetValue", &Slider::SetValue);
}

}  // namespace engine

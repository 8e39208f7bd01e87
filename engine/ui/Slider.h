#pragma once
// A control picking a value between minValue and maxValue by pressing or dragging along
// its rectangle (by default left = min; a lever can run top to bottom). Set the value through SetValue so it is kept in
// range, rounded for whole numbers, and reported.
#include <functional>
#include <vector>

#include "engine/data/Codec.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCall.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerHandler {
 public:
  Slider() = default;
  Slider(const Slider& other)
      : Component(other),
        minValue(other.minValue),
        maxValue(other.maxValue),
        wholeNumbers(other.wholeNumbers),
        interactable(other.interactable),
        value(other.value),
        onValueChanged(other.onValueChanged),
        direction(other.direction),
        handle(other.handle) {}

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  float value = 0;                                           // read freely; write through SetValue
  std::vector<UiCall> onValueChanged;                        // called with the new value
  SliderDirection direction = SliderDirection::LeftToRight;  // where minValue sits first
  Ref<RectTransform> handle;  // optional knob, kept at the value's place along the slider

  void SetValue(float v);  // reports a change
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;  // 0 at minValue, 1 at maxValue
  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void OnCreated() override {
    value = Constrain(value);
    PlaceHandle();
  }
  void OnPointerDown(const PointerData& d) override { Follow(d); }
  void OnDrag(const PointerData& d) override { Follow(d); }

 private:
  float Constrain(float v) const;
  void PlaceHandle();
  void Follow(const PointerData& d);
  std::vector<std::function<void(float)>> listeners_;
};

template <>
struct EnumNames<SliderDirection> {
  static constexpr std::pair<SliderDirection, std::string_view> kNames[] = {
      {SliderDirection::LeftToRight, "leftToRight"},
      {SliderDirection::RightToLeft, "rightToLeft"},
      {SliderDirection::BottomToTop, "bottomToTop"},
      {SliderDirection::TopToBottom, "topToBottom"}};
};

}  // namespace engine

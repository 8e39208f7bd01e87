#pragma once
// A pressable control. A click is a press on the button followed by a release over it;
// it runs the calls written in scene data, then the functions game code added.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiCall.h"

namespace engine {

class Button : public Component, public PointerHandler {
 public:
  Button() = default;
  // Data only: added functions and the pressed state stay with the original.
  Button(const Button& other)
      : Component(other), interactable(other.interactable), onClick(other.onClick), clickSound(other.clickSound) {}

  bool interactable = true;
  std::vector<UiCall> onClick;
  std::string clickSound;  // a clip played once at the main camera on each click; empty: silent

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  // Runs the click as if the player had tapped the button (nothing if not interactable).
  void Click();
  // A finger is down on the button (for the pressed look).
  bool pressed() const { return pressedBy_ > 0; }

  void OnPointerDown(const PointerData&) override { ++pressedBy_; }
  void OnPointerUp(const PointerData&) override { pressedBy_ = std::max(0, pressedBy_ - 1); }
  void OnPointerClick(const PointerData&) override { Click(); }
  void OnDisabled() override { pressedBy_ = 0; }

 private:
  std::vector<std::function<void()>> listeners_;
  int pressedBy_ = 0;
};

}  // namespace engine

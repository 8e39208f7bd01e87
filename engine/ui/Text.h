#pragma once
// A line of text shown on screen by a user-interface object.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Colorable.h"

namespace engine {

class Text : public Component, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  std::string text;
  int fontSize = 32;
  Color color{1, 1, 1, 1};
  // 0 left, 1 centre, 2 right.
  int alignment = 1;
  bool raycastTarget = true;  // catches presses for the controls on or above it
};

}  // namespace engine

#pragma once
// A line of text shown on screen by a user-interface object.
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Codec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Colorable.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<TextAlignment, std::string_view> kNames[] = {
      {TextAlignment::Left, "left"}, {TextAlignment::Center, "center"}, {TextAlignment::Right, "right"}};
};

class Text : public Component, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  std::string text;
  int fontSize = 32;
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::Center;
  bool raycastTarget = true;  // catches presses for the controls on or above it
};

}  // namespace engine

#pragma once
// Anything with a tint that tweens and fades can drive: UI texts and images, renderers'
// materials.
#include "engine/core/Math.h"

namespace engine {

class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine

#pragma once
// Something drawn in the scene with a material. Switched off through the component's
// enabled flag; tinting and fading go to the material's colour.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Colorable.h"

namespace engine {

class Renderer : public Component, public Colorable {
 public:
  Color GetColor() const override { return material.color; }
  void SetColor(const Color& c) override { material.color = c; }

  Material material;
};

}  // namespace engine

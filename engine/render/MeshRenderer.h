#pragma once
// Draws one of the built-in shapes with a material.
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::string mesh = "box";  // box, cylinder, sphere, capsule, plane or star

  static bool IsPrimitive(std::string_view name);
  void OnCreated() override;
};

}  // namespace engine

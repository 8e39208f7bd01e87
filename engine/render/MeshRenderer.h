#pragma once
// Draws one of the built-in shapes with a material: "mesh" is "box", "cylinder", "sphere",
// "capsule", "plane" or "star" (engine/render/Primitives.h). Water is a plane whose material
// has "_Water" = 1.
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
};

}  // namespace engine

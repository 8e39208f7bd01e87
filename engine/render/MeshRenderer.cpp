#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool MeshRenderer::IsPrimitive(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kShapes = {"box", "cylinder", "sphere", "capsule", "plane", "star"};
  return std::find(kShapes.begin(), kShapes.end(), name) != kShapes.end();
}

void MeshRenderer::OnCreated() {
  if (!IsPrimitive(mesh))
    LOG_WARN("render", "%s: unknown mesh \"%s\" (box, cylinder, sphere, capsule, plane, star)",
             gameObject().Path().c_str(), mesh.c_str());
}

ENGINE_COMPONENT(MeshRenderer) {
  r.Base<Renderer>();
  r.Field("mesh", &MeshRenderer::mesh);
}

}  // namespace engine

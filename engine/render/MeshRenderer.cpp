/*
 * Registers the mesh renderer's data fields, the base Renderer's included.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/Registry.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer) {
  r.Base<Renderer>();
  r.Field("mesh", &MeshRenderer::mesh);
}

}  // namespace engine

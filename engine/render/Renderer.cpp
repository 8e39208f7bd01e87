/*
 * Registers the material, the one field this class adds itself.
 */
#include "engine/render/Renderer.h"

#include "engine/data/Registry.h"

namespace engine {

ENGINE_COMPONENT(Renderer) { r.Field("material", &Renderer::material); }

}  // namespace engine

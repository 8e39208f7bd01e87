/*
 * Works out how far a layer is drawn, finds a world's main camera and registers the camera's
 * fields for scene data.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

// With farClip 1000, a layer set to 200 gives 200 and one set to 5000 gives 1000.
float Camera::CullDistance(int layer) const {
  if (layer < 0 || layer >= int(layerCullDistances.size())) return farClip;
  float d = layerCullDistances[size_t(layer)];
  return d > 0 ? std::min(d, farClip) : farClip;
}

Camera* Camera::main() {
  World* w = World::Current();
  return w ? main(*w) : nullptr;
}

Camera* Camera::main(const World& world) {
  // The first enabled match in the world's order wins.
  for (GameObject* o : world.FindAllWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

ENGINE_COMPONENT(Camera) {
  r.Field("fieldOfView", &Camera::fieldOfView);
  r.Field("nearClip", &Camera::nearClip);
  r.Field("farClip", &Camera::farClip);
  r.Field("layerCullDistances", &Camera::layerCullDistances);
  r.Field("cullingMask", &Camera::cullingMask);
  r.Field("depth", &Camera::depth);
  r.Field("clearColor", &Camera::clearColor);
}

}  // namespace engine

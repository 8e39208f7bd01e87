/*
 * Hands the camera one cull distance for each of 32 layers, once at start; a layer not named
 * below, such as 3, keeps 0, while layer 8 ends at 50.
 */
#include "game/ship/CameraLayerMasking.h"

#include "engine/data/Registry.h"
#include "engine/render/Camera.h"

namespace harbour {

void CameraLayerMasking::Start() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  std::array<float, 32> distances{};  // 0: drawn to the far plane
  for (int layer : {0, 1, 2, 4}) distances[size_t(layer)] = 200;
  for (int layer : {5, 9}) distances[size_t(layer)] = 100;
  distances[8] = 50;
  distances[11] = 150;
  camera->layerCullDistances = distances;
}

ENGINE_COMPONENT(CameraLayerMasking) { r.Field("menuship", &CameraLayerMasking::menuship); }

}  // namespace harbour

#pragma once
// A view into the scene, as data for the renderer: lens, clipping, which layers it shows
// and how far each layer stays visible. Cameras are switched on and off through the
// component's enabled flag.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  // Per layer, the distance beyond which its objects are not drawn; 0 uses farClip.
  std::array<float, 32> layerCullDistances{};
  LayerMask cullingMask = LayerMask::Everything();
  float depth = 0;  // cameras draw from low depth to high
  Color clearColor{0.19f, 0.3f, 0.47f, 1};

  // How far objects on the layer are drawn.
  float CullDistance(int layer) const;

  // The enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();  // of World::Current()
  static Camera* main(const World& world);
};

}  // namespace engine

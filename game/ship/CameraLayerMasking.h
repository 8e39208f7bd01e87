#pragma once
// Sets how far each layer stays visible for the camera on the same object, so small
// things stop being drawn long before the harbour's big shapes do.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class CameraLayerMasking : public engine::Component {
 public:
  engine::Ref<engine::GameObject> menuship;  // unused
  void Start() override;
};

}  // namespace harbour

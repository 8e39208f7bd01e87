#pragma once
// The look of a quay crane at work: whatever moves the hook (the loading's tweens), the
// trolley stays on the boom's rail right above it and the cables run from the trolley down
// to the hook. Sits on the crane; the three objects are children of it (or of one parent).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class CraneRigging : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Hook;     // moved by the crane's loading
  engine::Ref<engine::GameObject> Trolley;  // runs along the rail, its height kept
  engine::Ref<engine::GameObject> Cable;    // 1 unit long from its origin down its -y, stretched
  float cableTop = -0.6f;                   // where the cables leave the trolley, below its origin
  float cableBottom = 0.9f;                 // where they reach the hook, above the hook's origin

  void Start() override;
  void AfterUpdate() override;

 private:
  float railHeight_ = 0;  // the trolley's height in its parent, as placed in the scene
};

}  // namespace harbour

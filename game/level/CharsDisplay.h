#pragma once
// Shows or hides the driver figure, the scene object named "Driver".
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class CharsDisplay : public engine::Component {
 public:
  static CharsDisplay* Instance;
  engine::Ref<engine::GameObject> Driver;

  void Start() override;
  void OnDestroyed() override;

  void PilotPresence();
  void PilotAbsent();
};

}  // namespace harbour

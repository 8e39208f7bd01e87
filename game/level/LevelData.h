#pragma once
// Holds one level's time limit for the level count-down; one per level root.
#include "engine/scene/Component.h"

namespace harbour {

class LevelData : public engine::Component {
 public:
  static LevelData* Instance;
  int TimerValue = 0;  // the level's time in whole seconds

  void OnCreated() override;
  void OnDestroyed() override;
};

}  // namespace harbour

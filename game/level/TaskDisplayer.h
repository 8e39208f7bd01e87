#pragma once
// The task board: slides in and out on its button, and is kept out once the level is over.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class TaskDisplayer : public engine::Component {
 public:
  static TaskDisplayer* Instance;
  engine::Ref<engine::GameObject> Board;
  engine::Ref<engine::Text> MyAdventure;
  int count = 0;  // board-button presses, 0 or 1

  void OnCreated() override;
  void OnDestroyed() override;

  void ShowPanel();
  void ShowTarget();

 private:
  void SlideTo(float y, float time, float delay);
};

}  // namespace harbour

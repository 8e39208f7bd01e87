#pragma once
// A plain text count-down from a scene-set limit, measured from the scene's load; at zero
// it fails the level.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class TimerControl : public engine::Component {
 public:
  float ltime = 0;            // the limit in seconds from scene load
  static float missionTimer;  // seconds left
  int min = 0;
  float sec = 0;
  engine::Ref<engine::Text> timerText;  // the clock text: this object's Text unless set

  void Start() override;
  void Update() override;
};

}  // namespace harbour

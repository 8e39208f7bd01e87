#pragma once
// Weather for a level: its first child is rain, its second snow. Both are hidden when it
// starts; a second later rain shows on transport level 6 and snow on levels 9 and 10.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace harbour {

class EffectsInLevel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mg_rain;
  engine::Ref<engine::GameObject> mg_snow;

  void Start() override;

 private:
  engine::Routine ShowWeather();
};

}  // namespace harbour

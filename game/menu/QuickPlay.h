#pragma once
// The placeholder menu's two play buttons, until the full menus exist: choose a mode and
// go straight to its first level through the loading screen.
#include "engine/scene/Component.h"

namespace harbour {

class QuickPlay : public engine::Component {
 public:
  int level = 1;  // the level both buttons start
  void PlayTransport();
  void PlayPassengers();

 private:
  void Play(bool transport);
};

}  // namespace harbour

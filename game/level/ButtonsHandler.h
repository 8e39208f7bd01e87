#pragma once
// The level's buttons that pause, resume, replay or leave it, and the rate pop-up's
// buttons. Escape or P presses the pause button while the level is being played, and the
// resume button while the pause page shows. Menu handlers join this class later.
#include "engine/scene/Component.h"

namespace harbour {

class ButtonsHandler : public engine::Component {
 public:
  void Update() override;

  // --- in the level
  void Pause_Pressed();
  void Resume_Pressed();
  void Replay_Pressed();
  void Next_Pressed();
  void Home_Pressed();
  void Home_L();
  void RateNowPressed();
  void RateNo();

  // --- in the menu
  void Continue_Pressed();
  void Continue_Fun();

 private:
  bool runningBeforePause_ = true;
};

}  // namespace harbour

#pragma once
// The buttons of the level scenes and of the menu scene. In a level: pause, resume, replay or
// leave it, and the rate pop-up's buttons; Escape or P presses the pause button while the
// level is being played, and the resume button while the pause page shows. In the menu:
// Play, settings, the way to the fleet and the level list, more games, and the buttons that
// only click.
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
  void Play_M_Pressed();
  void Settings_Pressed();
  void Back_Sett_Pressed();
  void Back_LS_Pressed();
  void Back_SS_Pressed();
  void Play_SS_Pressed();
  void MoreGames_Pressed();
  void MoreGames();
  void Btn_Sound();
  void SharePressed();
  void ShareNo();
  void Achievements();
  void LeaderBoard();

 private:
  bool runningBeforePause_ = true;
};

}  // namespace harbour

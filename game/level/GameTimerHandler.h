#pragma once
// The level count-down: runs from the level's time limit (LevelData), shows minutes and
// seconds, blinks in the alert colour during the last five seconds, and at zero opens
// the continue page instead of failing the level. Others hold and release it through
// isTimerUpdate and extend it through mf_LevelCompleteTimer.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class GameTimerHandler : public engine::Component {
 public:
  static GameTimerHandler* _instance;
  engine::Ref<engine::Text> txt_TimerText;
  float mf_LevelCompleteTimer = 0;  // seconds left
  bool isTimerUpdate = false;       // hold: while true the count-down stands still
  bool isColorChange = false;       // the alert blinking is on
  int colorVal = 0;                 // next blink step: 0 alert colour, 1 base colour
  float _fColorChnageTime = 1;
  float _fColorChnageTimeCu = 1;  // starting at the step time makes the first step immediate
  engine::Color BaseColor{1, 1, 1, 1};
  engine::Color AlertColor{1, 0, 0, 1};
  float iLevelTime = 0;
  int min = 0;
  int sec = 0;
  engine::Ref<engine::GameObject> GameM;

  // The cached count-down, or the first one in the scene (cached then); null if none.
  static GameTimerHandler* Instance();

  void Start() override;
  void Update() override;
  void OnDestroyed() override;

  void SetTimerUpdateValues(bool timerState);
  void UpdateTime(int timeToChange);
  void CallLevelFailed();

 private:
  std::string shown_;  // the clock's text for shownMin_ and shownSec_
  int shownMin_ = -1, shownSec_ = -1;
  void ShowTimeLeft();
  void ShowClock();
  void SetClockColor(const engine::Color& c);
};

}  // namespace harbour

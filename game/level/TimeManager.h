#pragma once
// The time keeper drawn in the immediate-mode GUI: armed with a per-level limit each time
// the drive is handed over, it counts only while the drive runs, and at zero fails the
// level directly.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/GuiPass.h"

namespace harbour {

class TimeManager : public engine::Component {
 public:
  static TimeManager* Instance;
  engine::GuiStyle TimeSkin;  // the label's look; its font size follows the screen width
  engine::Ref<engine::GameObject> GameM;
  static int PresentLvlTyme;
  static float startTime;
  static float restSeconds;
  static int roundedRestSeconds;
  int displaySeconds = 0;
  int displayMinutes = 0;
  int countDownSeconds = 0;
  static std::string text;
  static float guiTime;    // seconds left
  static bool timerfalse;  // the time keeper has run out

  // Declared with the time keeper but used by nothing.
  std::string myFont;
  engine::GuiStyle myStyle;
  bool start = false;
  float timePos = 0;
  std::string TimerTxt;
  static bool isnotReset;

  // The limit in seconds for a level number (any other number: 500).
  static float LevelLimit(int level);

  void Start() override;
  void OnGui(engine::GuiPass& pass) override;
  void OnDestroyed() override;

  void ResetTimer();
  void IncreaseTime();
  std::string GetTime();
  float GetTimeFloat();
  void TimerFalse();
};

}  // namespace harbour

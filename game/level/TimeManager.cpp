/*
 * Runs the drive's count-down inside the GUI pass: ResetTimer loads guiTime, and OnGui takes time
 * off it, formats and draws it, then reports the time-out once it reaches zero. ResetTimer has to
 * run before the drive flags let OnGui through, because guiTime begins at 0 and the first pass
 * would otherwise count as a time-out. The clock's values are static, so they outlive the
 * component and the scene, and other pages read timerfalse directly.
 */
#include "game/level/TimeManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelEnd.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

TimeManager* TimeManager::Instance = nullptr;
int TimeManager::PresentLvlTyme = 0;
float TimeManager::startTime = 0;
float TimeManager::restSeconds = 0;
int TimeManager::roundedRestSeconds = 0;
std::string TimeManager::text;
float TimeManager::guiTime = 0;
bool TimeManager::timerfalse = false;
bool TimeManager::isnotReset = true;

float TimeManager::LevelLimit(int level) {
  switch (level) {
    case 1:
      return 180;
    case 2:
      return 300;
    case 3:
      return 270;
    case 4:
      return 420;
    case 5:
    case 6:
    case 7:
    case 8:
      return 480;
    case 9:
      return 520;
    case 10:
      return 540;
    case 20:
      return 560;
    default:
      return 500;  // 11 to 19 and any other number
  }
}

void TimeManager::Start() {
  Instance = this;
  TimeSkin.fontSize = world().screen.width / 32;
  GameM = world().Find("GameManager");
  // The level being played: a passenger level's number when the game is in passenger mode.
  PresentLvlTyme = IsPassengerMode() ? StaticVariables::my_levelSelectedP : StaticVariables::my_levelSelected;
  // The flag is static, so a time-out in the previous level would still be set here without this.
  timerfalse = false;
}

void TimeManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void TimeManager::OnGui(engine::GuiPass& pass) {
  // A pass that returns here or on the next line neither counts nor draws; text keeps its last
  // value, which is what GetTime then returns.
  if (time().timeScale == 0 || !GameManager::Is_GameStart || !GameManager::Is_DriveStart) return;
  if (StaticVariables::sv_levelFailed || StaticVariables::sv_levelComplete) return;

  // Two passes a frame, half a frame's time each.
  guiTime -= 0.5f * time().deltaTime;
  // With countDownSeconds at 0 this is the time left, negated; the ceil then drops the fraction
  // and abs removes the sign. For guiTime 125.4: -125.4 becomes -125, its remainder -5 and
  // quotient -2, shown as "02:05".
  restSeconds = float(countDownSeconds) - guiTime;
  roundedRestSeconds = int(std::ceil(restSeconds));
  displaySeconds = std::abs(roundedRestSeconds % 60);
  displayMinutes = std::abs(roundedRestSeconds / 60);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", displayMinutes, displaySeconds);
  text = buf;

  // The last ten seconds blink red on even seconds.
  engine::GuiStyle style = TimeSkin;
  // At 10, 8, 6, 4, 2 and 0 seconds the label is red, in between white; the minutes test keeps
  // 01:10 and the like white.
  bool red = displayMinutes <= 0 && displaySeconds <= 10 && displaySeconds % 2 == 0;
  style.color = red ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1);
  float w = float(world().screen.width), h = float(world().screen.height);
  pass.Label({w / 12, w / 55, w / 10.5f, h / 1.5f}, text, style);

  if (guiTime <= 0) {
    countDownSeconds = 0;
    restSeconds = 0;
    guiTime = 0;
    // The flag and the reason are set before LevelFail is sent, so whatever that message opens can
    // already read them. Note keeps an earlier reason, such as a hit.
    timerfalse = true;
    LevelEnd::Note(LevelEnd::Reason::TimeOut);
    if (GameM) GameM->SendMessage("LevelFail");
  }
}

// A level's time limit lives in its scene, on its LevelData; the table is only for a scene
// that has none.
void TimeManager::ResetTimer() {
  startTime = float(time().time);
  // A TimerValue of 0 or less counts as not set: level 3 then gets 270 seconds from the table. The
  // fallback uses PresentLvlTyme, so Start must have run first.
  guiTime = LevelData::Instance && LevelData::Instance->TimerValue > 0 ? float(LevelData::Instance->TimerValue)
                                                                       : LevelLimit(PresentLvlTyme);
}

void TimeManager::IncreaseTime() { guiTime += 10; }

std::string TimeManager::GetTime() { return text; }

float TimeManager::GetTimeFloat() { return guiTime; }

// Sets only the flag: the seconds left and the noted reason stay as they are, and no LevelFail is
// sent.
void TimeManager::TimerFalse() { timerfalse = true; }

ENGINE_COMPONENT(TimeManager) {
  r.Field("displaySeconds", &TimeManager::displaySeconds);
  r.Field("displayMinutes", &TimeManager::displayMinutes);
  r.Field("countDownSeconds", &TimeManager::countDownSeconds);
  r.Static("PresentLvlTyme", &TimeManager::PresentLvlTyme);
  r.Static("startTime", &TimeManager::startTime);
  r.Static("restSeconds", &TimeManager::restSeconds);
  r.Static("roundedRestSeconds", &TimeManager::roundedRestSeconds);
  r.Static("text", &TimeManager::text);
  r.Static("guiTime", &TimeManager::guiTime);
  r.Static("timerfalse", &TimeManager::timerfalse);
  r.Static("isnotReset", &TimeManager::isnotReset);
  r.Op("ResetTimer", &TimeManager::ResetTimer);
  r.Op("IncreaseTime", &TimeManager::IncreaseTime);
  r.Op("TimerFalse", &TimeManager::TimerFalse);
}

}  // namespace harbour

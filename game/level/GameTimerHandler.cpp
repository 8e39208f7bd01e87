/*
 * Counts a level's seconds down, draws them as a clock and opens the continue page when none are
 * left. Start loads the limit; after that each Update that is not held takes off the frame time,
 * settles the blink and redraws through ShowTimeLeft. Reaching zero sets the hold as well, so the
 * page is opened once, and whoever adds time after that also has to clear isTimerUpdate to get the
 * clock moving.
 */
#include "game/level/GameTimerHandler.h"

#include <cmath>
#include <cstdio>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelEnd.h"
#include "game/state/StaticVariables.h"

namespace harbour {

GameTimerHandler* GameTimerHandler::_instance = nullptr;

namespace {
constexpr float kAlertSeconds = 5;
}

GameTimerHandler* GameTimerHandler::Instance() {
  // Searches only while nothing is cached, so a call that finds no count-down is not remembered
  // and the next one looks again.
  if (!_instance)
    if (engine::World* w = engine::World::Current()) _instance = w->FindComponent<GameTimerHandler>();
  return _instance;
}

void GameTimerHandler::Start() {
  // Without a LevelData, the seconds already set on the component stay in force.
  if (LevelData::Instance) mf_LevelCompleteTimer = float(LevelData::Instance->TimerValue);
  // The clock reads the level's limit from the first frame, also while the crane or the help
  // page holds it: a clock at 00:00 looks like time already ran out.
  ShowTimeLeft();
  GameM = world().Find("GameManager");
}

void GameTimerHandler::OnDestroyed() {
  if (_instance == this) _instance = nullptr;
}

void GameTimerHandler::Update() {
  if (isTimerUpdate) return;
  float dt = time().deltaTime;
  iLevelTime += dt;
  mf_LevelCompleteTimer -= dt;
  if (mf_LevelCompleteTimer <= 0) {
    CallLevelFailed();
    isTimerUpdate = true;  // held from the next frame on
  }

  float left = mf_LevelCompleteTimer;
  if (left <= kAlertSeconds && !isColorChange) {
    isColorChange = true;
  } else if (left > kAlertSeconds && isColorChange) {
    // Time was added: back to the plain clock, and the next last-five-seconds blink starts
    // the same way as the first.
    isColorChange = false;
    SetClockColor(BaseColor);
    colorVal = 0;
    _fColorChnageTimeCu = _fColorChnageTime;
  }
  if (isColorChange) {
    _fColorChnageTimeCu += dt;
    // With the default step of 1 s, the clock turns to AlertColor in the first frame at 5 s or
    // less, returns to BaseColor about a second later, and so on as colorVal flips between 0 and
    // 1.
    if (_fColorChnageTimeCu >= _fColorChnageTime) {
      SetClockColor(colorVal == 0 ? AlertColor : BaseColor);
      _fColorChnageTimeCu = 0;
      colorVal = 1 - colorVal;
    }
  }

  ShowTimeLeft();
}

void GameTimerHandler::ShowTimeLeft() {
  // Rounded up so that a started second still counts: 59.2 shows 01:00 and 0.3 shows 00:01.
  int rounded = int(std::ceil(mf_LevelCompleteTimer));
  min = rounded / 60;
  sec = rounded % 60;
  ShowClock();
}

void GameTimerHandler::SetTimerUpdateValues(bool timerState) { isTimerUpdate = timerState; }

// Replaces the time left instead of adding to it, and leaves the hold as it is; 90 shows 01:30.
void GameTimerHandler::UpdateTime(int timeToChange) {
  mf_LevelCompleteTimer = float(timeToChange);
  min = timeToChange / 60;
  sec = timeToChange % 60;
  ShowClock();
  SetClockColor(BaseColor);
}

void GameTimerHandler::CallLevelFailed() {
  GameManager* manager = GameM ? GameM->GetComponent<GameManager>() : GameManager::Instance;
  if (!manager || !manager->ContinuePage) return;
  LevelEnd::Note(LevelEnd::Reason::TimeOut);
  // Either flag alone still opens the page; only a level marked both won and failed keeps it
  // closed.
  bool bothSet = StaticVariables::sv_levelComplete && StaticVariables::sv_levelFailed;
  manager->ContinuePage->SetActive(!bothSet);
}

void GameTimerHandler::ShowClock() {
  if (!txt_TimerText) return;
  // Formatted only when the minutes or seconds change; the text is laid out again on a change.
  if (min != shownMin_ || sec != shownSec_) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", min, sec);
    shown_ = buf;
    shownMin_ = min;
    shownSec_ = sec;
  }
  // Compared with the text object too, so a clock text changed elsewhere is put right even while
  // the digits stay the same.
  if (txt_TimerText->text != shown_) txt_TimerText->text = shown_;
}

void GameTimerHandler::SetClockColor(const engine::Color& c) {
  if (txt_TimerText) txt_TimerText->color = c;
}

ENGINE_COMPONENT(GameTimerHandler) {
  r.Field("txt_TimerText", &GameTimerHandler::txt_TimerText);
  r.Field("mf_LevelCompleteTimer", &GameTimerHandler::mf_LevelCompleteTimer);
  r.Field("isTimerUpdate", &GameTimerHandler::isTimerUpdate);
  r.Field("isColorChange", &GameTimerHandler::isColorChange);
  r.Field("colorVal", &GameTimerHandler::colorVal);
  r.Field("_fColorChnageTime", &GameTimerHandler::_fColorChnageTime);
  r.Field("_fColorChnageTimeCu", &GameTimerHandler::_fColorChnageTimeCu);
  r.Field("BaseColor", &GameTimerHandler::BaseColor);
  r.Field("AlertColor", &GameTimerHandler::AlertColor);
  r.Field("iLevelTime", &GameTimerHandler::iLevelTime);
  r.Field("min", &GameTimerHandler::min);
  r.Field("sec", &GameTimerHandler::sec);
  r.Op("SetTimerUpdateValues", &GameTimerHandler::SetTimerUpdateValues);
  r.Op("UpdateTime", &GameTimerHandler::UpdateTime);
  r.Op("CallLevelFailed", &GameTimerHandler::CallLevelFailed);
}

}  // namespace harbour

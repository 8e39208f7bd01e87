/*
 * Works out the time left afresh each frame from the scene's age instead of summing frame times,
 * so rounding does not build up. Update publishes it in missionTimer, splits it for the expiry
 * test, writes the clock text and then fails the level once nothing is left.
 */
#include "game/level/TimerControl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnd.h"
#include "game/state/StaticVariables.h"

namespace harbour {

float TimerControl::missionTimer = 0;

void TimerControl::Start() {
  min = 0;
  missionTimer = 0;
  if (!timerText) timerText = GetComponent<engine::Text>();
  if (timerText) timerText->fontSize = world().screen.width / 35;
}

void TimerControl::Update() {
  float left = ltime - float(time().timeSinceSceneLoad());
  missionTimer = left;
  sec = std::fmod(left, 60.0f);
  min = int(left / 60);  // toward zero

  if (timerText) {
    // Shown from the whole seconds left, so a minute never reads ":60".
    long whole = std::lround(left);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%ld : %02ld ", whole < 0 ? "-" : "", std::labs(whole) / 60,
                  std::labs(whole) % 60);
    timerText->text = buf;
  }

  // Both parts carry the sign of the time left, so this holds exactly when it is 0 or below: 60 s
  // gives min 1 and sec 0 and passes, -75 s gives -1 and -15 and fails.
  if (min <= 0 && sec <= 0 && GameManager::Instance) {
    LevelEnd::Note(LevelEnd::Reason::TimeOut);
    GameManager::Instance->LevelFail();
  }
  // Has to come after the text is written above, or the clock would reappear each frame once the
  // level is over.
  if ((StaticVariables::sv_levelFailed || StaticVariables::sv_levelComplete) && timerText) timerText->text.clear();
}

ENGINE_COMPONENT(TimerControl) {
  r.Field("ltime", &TimerControl::ltime);
  r.Field("timerText", &TimerControl::timerText);
  r.Field("min", &TimerControl::min);
  r.Field("sec", &TimerControl::sec);
  r.Static("missionTimer", &TimerControl::missionTimer);
}

}  // namespace harbour

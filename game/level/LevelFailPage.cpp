#include "game/level/LevelFailPage.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnd.h"
#include "game/level/TimeManager.h"
#include "game/missions/Trig_LC.h"

namespace harbour {

// Runs the first time the page shows. The reason the level noted when it stopped names the
// failure (giving up on the continue page clears the hit flag, so the flags alone would
// blame missing stars for a hit or a time-out); without one the first rule that holds does.
void LevelFailPage::Start() {
  if (!MatterReason) return;
  if (LevelEnd::reason != LevelEnd::Reason::None) {
    MatterReason->text = LevelEnd::Text(LevelEnd::reason);
    return;
  }
  const bool hit = Trig_LC::IsHit;
  const bool timeUp = TimeManager::timerfalse;
  if (hit && !timeUp)
    MatterReason->text = "Do not hit ships and other objects!";
  else if (timeUp)
    MatterReason->text = "Sorry! Time-Out";
  else if (!GameManager::AllStarsCollected)
    MatterReason->text = "You did not collect all the stars!";
}

// Buttons spring to their size, then the title panels ease in; on real time.
void LevelFailPage::LvlFail_Come() {
  const float B = float(Btns.size());
  for (size_t i = 0; i < Btns.size(); ++i)
    if (Btns[i])
      engine::Tween::ScaleTo(
          *Btns[i], {0.8f, 0.8f, Btns[i]->transform.localScale().z},
          {.time = 0.5f, .delay = (2.0f * i + 2) / 20 + 1, .ease = "spring", .ignoreTimeScale = true});
  for (size_t j = 0; j < Panel_Tit.size(); ++j)
    if (Panel_Tit[j])
      engine::Tween::ScaleTo(
          *Panel_Tit[j], {1, 1, Panel_Tit[j]->transform.localScale().z},
          {.time = 0.5f, .delay = (B + 2.0f * j) / 15 + 1, .ease = "easeInSine", .ignoreTimeScale = true});
}

ENGINE_COMPONENT(LevelFailPage) {
  r.Field("MatterReason", &LevelFailPage::MatterReason);
  r.Field("Btns", &LevelFailPage::Btns);
  r.Field("Panel_Tit", &LevelFailPage::Panel_Tit);
  r.Op("LvlFail_Come", &LevelFailPage::LvlFail_Come);
}

}  // namespace harbour

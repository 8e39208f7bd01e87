#include "game/level/LevelCompletePage.h"

#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"

namespace harbour {

LevelCompletePage* LevelCompletePage::Instance = nullptr;

namespace {
void SetText(const engine::Ref<engine::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

// Springs an element in from a flat line to its own scale; on real time, so the page
// animates whatever the time scale.
void SpringIn(engine::GameObject& object, float delay) {
  engine::Vec3 own = object.transform.localScale();
  object.transform.SetLocalScale({0, 0, own.z});
  engine::Tween::ScaleTo(object, own, {.time = 0.5f, .delay = delay, .ease = "spring", .ignoreTimeScale = true});
}
}  // namespace

// Runs the first time the win shows the page: scores, the one payment, the entrance.
void LevelCompletePage::Start() {
  Instance = this;
  if (StaticVariables::sv_levelComplete) SetText(LevelScore_V, GameManager::LEVELSCORE);
  SetText(BonusScore_V, GameManager::BONUSSCORE);
  SetText(TotalScore_V, GameManager::TOTALSCORE);
  if (!paid_) {
    paid_ = true;
    StoreManager::AddCash(GameManager::TOTALSCORE);
  }
  SetText(Cash_Avail, StoreManager::GetCash());
  LvlComp_Come();
}

void LevelCompletePage::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// Title panels first, then the buttons once the panels and score rows have had their turn.
void LevelCompletePage::LvlComp_Come() {
  const float P = float(Panel_Tit.size());
  const float Q = float(Score_value.size());
  for (size_t i = 0; i < Panel_Tit.size(); ++i)
    if (Panel_Tit[i]) SpringIn(*Panel_Tit[i], (2.0f * i + 2) / 50);
  for (size_t k = 0; k < Btns.size(); ++k)
    if (Btns[k]) SpringIn(*Btns[k], (P + Q + 2 + 2.0f * k) / 30);
}

void LevelCompletePage::HideLevelComplete() { gameObject().SetActive(false); }

ENGINE_COMPONENT(LevelCompletePage) {
  r.Field("LevelScore_V", &LevelCompletePage::LevelScore_V);
  r.Field("BonusScore_V", &LevelCompletePage::BonusScore_V);
  r.Field("TotalScore_V", &LevelCompletePage::TotalScore_V);
  r.Field("Cash_Avail", &LevelCompletePage::Cash_Avail);
  r.Field("Btns", &LevelCompletePage::Btns);
  r.Field("Panel_Tit", &LevelCompletePage::Panel_Tit);
  r.Field("Score_value", &LevelCompletePage::Score_value);
  r.Op("LvlComp_Come", &LevelCompletePage::LvlComp_Come);
  r.Op("HideLevelComplete", &LevelCompletePage::HideLevelComplete);
}

}  // namespace harbour

/*
 * Takes a claim from the button to the closed page. ClaimTheBonus asks DailyBonusTimer for the
 * amount, which also records the payment there, adds it to the cash and starts the closing
 * sequence in isClaimed; that ends in CloseDailyBonus through a delayed call.
 */
#include "game/menu/DailyBonus.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/menu/DailyBonusTimer.h"
#include "game/menu/MenuManager.h"
#include "game/scenes/ClickSound.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoreManager.h"

namespace harbour {

DailyBonus* DailyBonus::Instance = nullptr;
int DailyBonus::CurrentDay = 0;

void DailyBonus::OnCreated() { Instance = this; }

void DailyBonus::Start() {
  for (size_t i = 0; i < GiftBox.size(); ++i)
    if (GiftBox[i])
      if (auto* label = GiftBox[i]->GetComponentInChildren<engine::Text>(true))
        label->text = "Day " + std::to_string(i + 1);
  // Read once: a claim moves the stored day on, but CurrentDay keeps the value from before it.
  CurrentDay = engine::PrefStore::GetInt(keys::kDayKey);
}

void DailyBonus::OnDestroyed() {
  // Only the registered page clears the pointer, so destroying an older page leaves a newer one
  // registered.
  if (Instance == this) Instance = nullptr;
}

// The claim button pays once per showing of the page: a second press before it has shrunk
// away finds nothing more to pay.
void DailyBonus::ClaimTheBonus() {
  PlayClickSound(world());
  if (claimed_) return;
  claimed_ = true;
  // AddDailyCoins is not a plain query: when a gift is due it advances the day and stamps the
  // moment, so call it only where the result is paid out. It returns 0 when nothing is due.
  StoreManager::AddCash(DailyBonusTimer::AddDailyCoins());
  if (MenuManager::Instance) MenuManager::Instance->adddcoins();
  isClaimed();
}

void DailyBonus::isClaimed() {
  const engine::Vec3 gone(0, 0, 1);
  for (auto& box : GiftBox)
    if (box) engine::Tween::ScaleTo(*box, gone, {.time = 0.3f});
  // The delays chain the steps: boxes shrink from 0 to 0.3 s, amount and button from 0.2 to 0.5 s,
  // and the message grows from 0.5 to 1 s, which leaves it a second at full size before the page
  // closes.
  if (BonusDiplayAmount) engine::Tween::ScaleTo(*BonusDiplayAmount, gone, {.time = 0.3f, .delay = 0.2f});
  if (ClaimButton) engine::Tween::ScaleTo(*ClaimButton, gone, {.time = 0.3f, .delay = 0.2f});
  if (RewardMoneyText) {
    engine::GameObject& message = RewardMoneyText->gameObject();
    message.SetActive(true);
    engine::Tween::ScaleTo(message, {1, 1, 1}, {.time = 0.5f, .delay = 0.5f});
    RewardMoneyText->text = "You won 1000 Coins";
  }
  Invoke(&DailyBonus::CloseDailyBonus, 2);
}

void DailyBonus::CloseDailyBonus() {
  // This is also a registered operation, so it can run before the two seconds are up; cancelling
  // keeps the pending call from closing the page again later.
  CancelInvoke(&DailyBonus::CloseDailyBonus);
  if (GameObj) engine::Tween::Stop(*GameObj);
  gameObject().SetActive(false);
}

ENGINE_COMPONENT(DailyBonus) {
  r.Field("GiftBox", &DailyBonus::GiftBox);
  r.Field("RewardMoneyText", &DailyBonus::RewardMoneyText);
  r.Field("BonusDiplayAmount", &DailyBonus::BonusDiplayAmount);
  r.Field("ClaimButton", &DailyBonus::ClaimButton);
  r.Field("GameObj", &DailyBonus::GameObj);
  r.Static("CurrentDay", &DailyBonus::CurrentDay);
  r.Op("ClaimTheBonus", &DailyBonus::ClaimTheBonus);
  r.Op("isClaimed", &DailyBonus::isClaimed);
  r.Op("CloseDailyBonus", &DailyBonus::CloseDailyBonus);
}

}  // namespace harbour

#pragma once
// The daily-gift page: day boxes, the amount, a claim button. Claiming pays what the timer
// says is due, shows "You won 1000 Coins" and closes the page two seconds later.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class DailyBonus : public engine::Component {
 public:
  static DailyBonus* Instance;
  static int CurrentDay;  // "DayKey" when the page started

  std::vector<engine::Ref<engine::GameObject>> GiftBox;  // labelled "Day 1", "Day 2", ...
  engine::Ref<engine::Text> RewardMoneyText;
  engine::Ref<engine::GameObject> BonusDiplayAmount;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> GameObj;  // optional: its tweens stop when the page closes

  void OnCreated() override;
  void Start() override;
  void OnDestroyed() override;

  void ClaimTheBonus();
  void isClaimed();
  void CloseDailyBonus();

 private:
  bool claimed_ = false;  // this showing of the page has paid
};

}  // namespace harbour

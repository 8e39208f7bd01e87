#pragma once
// What the two per-mode ship screens share: the ships of the mode one at a time, stepping
// round in a ring, a select button for a ship owned and a buy button for one that is not,
// the price and the coin balance. Buying takes the price only when the balance covers it
// and otherwise shows the not-enough notice for two seconds. Playing stores the ship and
// opens the mode's level through the loading screen. Ownership is one key per ship; the
// first ship is always owned. The two screens differ only in their keys and ship count.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class ModeShipScreen : public engine::Component {
 public:
  int busSelector = 0;
  std::vector<engine::Ref<engine::GameObject>> Allbus;  // the ships, one shown at a time
  int remainingCost = 0;
  engine::Ref<engine::GameObject> SelBtn;
  engine::Ref<engine::GameObject> CostBtn;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> TotalCash;
  std::vector<int> carsPrice;  // coins, by ship
  engine::Ref<engine::GameObject> NotEnough;

  void Validate() const override;
  void OnCreated() override;
  void Start() override;
  void Update() override;

  void NextClick();
  void PrevClick();
  void BuyBtnFun();
  void Play();
  void BackPress();
  void DisableNotenough();
  void CheckAllLocks();
  void BusSelection();

 protected:
  struct Keys {
    int ships;
    std::string (*owned)(int number);  // the ownership key of ship number (1-based)
    const char* chosen;                // the key of the chosen ship
  };
  explicit ModeShipScreen(Keys keys) : keys_(keys) {}

 private:
  bool Owned(int index) const;
  Keys keys_;
};

}  // namespace harbour

/*
 * Steps through one mode's ships, sells them and starts the level with the one picked, all from
 * busSelector, a 0-based index. Start restores it from the chosen-ship key, the step buttons move
 * it, and CheckAllLocks then redraws ship, price and buttons from it and the ownership keys. A
 * purchase writes balance and ownership to the stored preferences and redraws the same way.
 * Validate ties the list sizes to the key set's ship count, which the stepping and the price
 * lookup rely on.
 */
#include "game/menu/ModeShipScreen.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Show.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

using engine::PrefStore;

void ModeShipScreen::Validate() const {
  // BusSelection draws by the list's size but wraps by keys_.ships, so the two must agree or the
  // ring would skip ships or stop on an empty place.
  if (int(Allbus.size()) != keys_.ships)
    throw engine::FieldCheck("Allbus", "this screen shows " + std::to_string(keys_.ships) + " ships; " +
                                           std::to_string(Allbus.size()) + " are listed");
  for (size_t i = 0; i < Allbus.size(); ++i)
    if (!Allbus[i]) throw engine::FieldCheck("Allbus", "ship " + std::to_string(i + 1) + " is not set");
  // Extra prices are accepted; a missing one would leave a ship with nothing to look up.
  if (carsPrice.size() < Allbus.size())
    throw engine::FieldCheck(
        "carsPrice", std::to_string(Allbus.size()) + " ships but only " + std::to_string(carsPrice.size()) + " prices");
  // A negative price would pay the player, since buying stores balance - price.
  for (int price : carsPrice)
    if (price < 0) throw engine::FieldCheck("carsPrice", "a price cannot be below 0, got " + std::to_string(price));
}

void ModeShipScreen::OnCreated() { PrefStore::SetInt(keys_.owned(1), 1); }

void ModeShipScreen::Start() {
  busSelector = PrefStore::GetInt(keys_.chosen);
  // A stored choice this screen has no ship for (another screen wrote it) starts at the first.
  if (busSelector < 0 || busSelector >= keys_.ships) busSelector = 0;
  CheckAllLocks();
}

void ModeShipScreen::Update() {
  // The balance is read again each frame, so a purchase shows without BuyBtnFun touching the text.
  if (TotalCash) TotalCash->text = std::to_string(PrefStore::GetInt(keys::kCash));
}

// Ownership keys count from 1, so index 0 asks for ship number 1.
bool ModeShipScreen::Owned(int index) const { return PrefStore::GetInt(keys_.owned(index + 1)) == 1; }

// Drawing comes before wrapping: a selector one past either end hides all the ships on this pass
// and is only then brought round. A second call is needed to show the ship it wrapped to.
void ModeShipScreen::BusSelection() {
  for (size_t i = 0; i < Allbus.size(); ++i) Show(Allbus[i], int(i) == busSelector);
  if (busSelector == keys_.ships) busSelector = 0;
  if (busSelector == -1) busSelector = keys_.ships - 1;
}

void ModeShipScreen::CheckAllLocks() {
  BusSelection();
  if (busSelector < 0 || busSelector >= int(carsPrice.size())) return;
  if (priceText) priceText->text = std::to_string(carsPrice[size_t(busSelector)]);
  bool owned = Owned(busSelector);
  Show(SelBtn, owned);
  Show(CostBtn, !owned);
}

void ModeShipScreen::NextClick() {
  ++busSelector;
  // With 5 ships, a step from 4 gives 5: this call hides every ship and wraps to 0, and the call
  // inside CheckAllLocks shows ship 0.
  BusSelection();
  CheckAllLocks();
  if (busSelector > keys_.ships - 1) busSelector = 0;
}

void ModeShipScreen::PrevClick() {
  --busSelector;
  BusSelection();
  CheckAllLocks();
  if (busSelector < 0) busSelector = keys_.ships - 1;
}

void ModeShipScreen::BuyBtnFun() {
  int price = carsPrice[size_t(busSelector)];
  int balance = PrefStore::GetInt(keys::kCash);
  // A balance equal to the price is enough: 500 coins buy a 500-coin ship and leave 0.
  if (balance < price) {
    Show(NotEnough, true);
    Invoke(&ModeShipScreen::DisableNotenough, 2);
    return;
  }
  remainingCost = balance - price;
  PrefStore::SetInt(keys::kCash, remainingCost);
  PrefStore::SetInt(keys_.owned(busSelector + 1), 1);
  // Redrawn after the ownership key is written, so the buy button gives way to the select button
  // at once.
  CheckAllLocks();
}

void ModeShipScreen::Play() {
  // The choice is stored before the mode is looked at, so it is kept even when neither mode is set
  // and no scene opens.
  PrefStore::SetInt(keys_.chosen, busSelector);
  const GameMode mode = CurrentMode();
  if (mode == GameMode::Transport)
    StaticVariables::sv_LoadScene = scenes::kTransport;
  else if (mode == GameMode::Passenger)
    StaticVariables::sv_LoadScene = scenes::kPassengers;
  else
    return;
  world().LoadScene(scenes::kLoading);
}

void ModeShipScreen::BackPress() {
  StaticVariables::sv_goToLvl = true;
  world().LoadScene(scenes::kMenu);
}

void ModeShipScreen::DisableNotenough() { Show(NotEnough, false); }

// Shared by both screens; not placed on its own.
ENGINE_STATICS(ModeShipScreen) {
  r.Field("busSelector", &ModeShipScreen::busSelector);
  r.Field("Allbus", &ModeShipScreen::Allbus);
  r.Field("SelBtn", &ModeShipScreen::SelBtn);
  r.Field("CostBtn", &ModeShipScreen::CostBtn);
  r.Field("priceText", &ModeShipScreen::priceText);
  r.Field("TotalCash", &ModeShipScreen::TotalCash);
  r.Field("carsPrice", &ModeShipScreen::carsPrice);
  r.Field("NotEnough", &ModeShipScreen::NotEnough);
  r.Op("NextClick", &ModeShipScreen::NextClick);
  r.Op("PrevClick", &ModeShipScreen::PrevClick);
  r.Op("BuyBtnFun", &ModeShipScreen::BuyBtnFun);
  r.Op("Play", &ModeShipScreen::Play);
  r.Op("BackPress", &ModeShipScreen::BackPress);
  r.Op("DisableNotenough", &ModeShipScreen::DisableNotenough);
  r.Op("CheckAllLocks", &ModeShipScreen::CheckAllLocks);
  r.Op("BusSelection", &ModeShipScreen::BusSelection);
}

}  // namespace harbour

/*
 * Runs the showroom from two 1-based numbers: mi_truckNumber, the ship in view, and
 * Unlockshipnumber, the ship that prices and buying refer to. Start sets both to 1 and the step
 * buttons move them together. Checkship reads the ownership string and sets the button's face and
 * the lock text, and Checkpurchase then takes an empty lock text to mean the ship is owned. So
 * Checkship must run after each change of ship or ownership, before the next press of the button.
 */
#include "game/menu/ShipSelectionManager.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/presentation/CamForTS.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Show.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"

namespace harbour {

ShipSelectionManager* ShipSelectionManager::Instance = nullptr;
ShipSelectionManager* ShipSelectionManager::mee = nullptr;
int ShipSelectionManager::mi_truckNumber = 1;
std::string ShipSelectionManager::Totalshipsunlocked = keys::kTotalShipsUnlocked;

namespace {

using engine::PrefStore;
constexpr int kShips = 10;  // the names, prices and the ownership string hold ten
constexpr float kOwnedButtonY = -290, kBuyButtonY = -350;

// Switches the whole game object and not just the picture; an image not set in the scene is
// skipped.
void Enable(const engine::Ref<engine::Image>& image, bool on) {
  if (image) image->gameObject().SetActive(on);
}

// Gives exactly ten characters, '1' for a ship owned: a stored "101" comes back as "1010000000",
// and anything past the tenth is cut. Callers can therefore index ships 1 to 10 as number - 1
// without checking the length.
std::string Ownership() {
  std::string owned = PrefStore::GetString(ShipSelectionManager::Totalshipsunlocked);
  owned.resize(kShips, '0');  // a short string owns nothing past its end
  return owned;
}

}  // namespace

void ShipSelectionManager::Validate() const {
  // Start shows the first ship without a test, so the list needs at least one; the upper limit is
  // what the ownership string and prices can describe.
  if (mg_truckArray.empty() || shipCount() > kShips)
    throw engine::FieldCheck(
        "mg_truckArray", "the showroom holds 1 to 10 ships; " + std::to_string(mg_truckArray.size()) + " are listed");
  for (size_t i = 0; i < mg_truckArray.size(); ++i)
    if (!mg_truckArray[i]) throw engine::FieldCheck("mg_truckArray", "ship " + std::to_string(i + 1) + " is not set");
  if (ShipNames.size() < mg_truckArray.size())
    throw engine::FieldCheck("ShipNames", std::to_string(mg_truckArray.size()) + " ships but only " +
                                              std::to_string(ShipNames.size()) + " names");
}

void ShipSelectionManager::OnCreated() { mee = this; }

void ShipSelectionManager::OnEnabled() {
  // The first enabled instance keeps the place; a later one does not replace it.
  if (!Instance) Instance = this;
}

void ShipSelectionManager::OnDisabled() {
  if (Instance == this) Instance = nullptr;
  if (mee == this) mee = nullptr;
}

void ShipSelectionManager::Start() {
  if (PrefStore::HasKey(keys::kUnlockShipData))
    unlcokedShips = PrefStore::GetInt(keys::kUnlockShipData);
  else
    PrefStore::SetInt(keys::kUnlockShipData, unlcokedShips);
  // On a first run ship 1 is owned and the other nine are locked.
  if (!PrefStore::HasKey(Totalshipsunlocked)) PrefStore::SetString(Totalshipsunlocked, "1000000000");
  Enable(Btn_Prev, false);
  // mi_truckNumber is static and survives a scene change, so it is put back to 1 to match the
  // buttons and Unlockshipnumber.
  mi_truckNumber = 1;
  Unlockshipnumber = 1;
  Show(mg_truckArray[0], true);  // the showroom's ships all stand in view; the camera goes to each
  ShowName();
  if (mtext_locks) mtext_locks->text.clear();
  OnLiveScore();
  Checkship(mi_truckNumber);
  // The two pulses start a second apart, Prev after 1 second and Next after 2.
  if (Btn_Next)
    engine::Tween::PunchScale(Btn_Next->gameObject(), {1.2f, 1, 0},
                              {.time = 1, .delay = 2, .ease = "linear", .loop = engine::LoopType::PingPong});
  if (Btn_Prev)
    engine::Tween::PunchScale(Btn_Prev->gameObject(), {1.2f, 1, 0},
                              {.time = 1, .delay = 1, .ease = "linear", .loop = engine::LoopType::PingPong});
}

void ShipSelectionManager::ShowName() {
  if (ShipsName && mi_truckNumber >= 1 && mi_truckNumber <= int(ShipNames.size()))
    ShipsName->text = ShipNames[size_t(mi_truckNumber - 1)];
}

// Ownership is looked up for the number passed in, but the price text uses Unlockshipnumber, so
// callers bring that up to date first. A number outside 1 to 10 counts as not owned.
void ShipSelectionManager::Checkship(int number) {
  if (Btn_FbConnect) Btn_FbConnect->gameObject().SetActive(false);
  if (Btn_Play) Btn_Play->gameObject().SetActive(true);
  bool owned = number >= 1 && number <= kShips && Ownership()[size_t(number - 1)] == '1';
  if (Btn_Play) {
    Btn_Play->sprite = Btn_Buy[owned ? 0 : 1];
    // The button also changes height with its face: -290 for play, -350 for buy.
    engine::Tween::SlideToY(Btn_Play->gameObject(), owned ? kOwnedButtonY : kBuyButtonY, {});
  }
  if (!mtext_locks) return;
  // The cleared text is more than display: Checkpurchase reads it as the sign to play.
  if (owned)
    mtext_locks->text.clear();
  else if (Unlockshipnumber >= 1 && Unlockshipnumber <= kShips)
    mtext_locks->text = std::to_string(StoreManager::truckPrices[size_t(Unlockshipnumber - 1)]) + " Cash";
}

// Marks one ship in the string and stores it whole: ship 3 turns "1000000000" into "1010000000".
// The closing Checkship changes the button from buy to play.
void ShipSelectionManager::Unlockshipnow(int number) {
  if (number < 1 || number > kShips) return;
  std::string owned = Ownership();
  owned[size_t(number - 1)] = '1';
  PrefStore::SetString(Totalshipsunlocked, owned);
  Checkship(number);
}

void ShipSelectionManager::StepButtons() {
  if (mi_truckNumber < 2) {
    Enable(Btn_Prev, false);
    Enable(Btn_Next, true);
  } else {
    Enable(Btn_Prev, true);
    // With ten ships, both buttons show for ships 2 to 9, and Next goes away at ship 10.
    Enable(Btn_Next, mi_truckNumber < shipCount());
  }
  ShowName();
  // The camera counts ships from 0, so ship 3 is place 2.
  if (CamForTS::Instance) CamForTS::Instance->At_FirstTruck(mi_truckNumber - 1);
  OnLiveScore();
}

// The ship in view and the number prices and buying refer to move together, and neither
// leaves the showroom: a press past an end is a press on a button that is not shown.
void ShipSelectionManager::NextTruck() {
  if (mi_truckNumber >= shipCount()) return;
  // The increment comes first because Checkship reads Unlockshipnumber for the price. Going from
  // ship 2 to 3, it tests character 2 of the ownership string and shows price entry 2.
  Checkship(++Unlockshipnumber);
  ++mi_truckNumber;
  StepButtons();
}

void ShipSelectionManager::PrevTruck() {
  if (mi_truckNumber <= 1) return;
  Checkship(--Unlockshipnumber);
  --mi_truckNumber;
  StepButtons();
}

// One button does two jobs: it plays an owned ship or buys a locked one. Buying does not start the
// level; it clears the lock text, and the next press plays.
void ShipSelectionManager::Checkpurchase() {
  if (mtext_locks && mtext_locks->text.empty()) {
    // my_shipSelected counts from 1 and the chosen-ship keys from 0: ship 4 is stored as 4 here
    // and as 3 in the key.
    StaticVariables::my_shipSelected = Unlockshipnumber;
    // The level switches on its ship from the mode's chosen-ship key: keep it in step.
    const GameMode mode = CurrentMode();
    if (mode == GameMode::Transport) {
      PrefStore::SetInt(keys::kSelectBus, Unlockshipnumber - 1);
      StaticVariables::sv_LoadScene = scenes::kTransport;
    } else if (mode == GameMode::Passenger) {
      PrefStore::SetInt(keys::kSelectShip, Unlockshipnumber - 1);
      StaticVariables::sv_LoadScene = scenes::kPassengers;
    } else {
      return;
    }
    world().LoadScene(scenes::kLoading);
    return;
  }
  if (Unlockshipnumber < 1 || Unlockshipnumber > kShips) return;
  // The ship is unlocked only when the deduction reports success; otherwise ownership and the
  // button stay as they were.
  if (StoreManager::DeductCashAndUpdate(StoreManager::truckPrices[size_t(Unlockshipnumber - 1)])) {
    Unlockshipnow(Unlockshipnumber);
    if (Cash_Avail) Cash_Avail->text = std::to_string(StoreManager::GetCash());
  }
}

void ShipSelectionManager::BackToLevelSelection() {
  // The flag asks the menu for its level page; sv_LoadScene tells the loading scene to go to the
  // menu.
  StaticVariables::sv_goToLvl = true;
  StaticVariables::sv_LoadScene = scenes::kMenu;
  world().LoadScene(scenes::kLoading);
}

void ShipSelectionManager::OnLiveScore() {
  // Shows the stored balance and not a copy, so it has to be called again after coins are added or
  // spent.
  if (Cash_Avail) Cash_Avail->text = std::to_string(PrefStore::GetInt(keys::kCash));
}

// Adds no coins itself; it just refreshes the balance text.
void ShipSelectionManager::Videoreward() { OnLiveScore(); }

ENGINE_COMPONENT(ShipSelectionManager) {
  r.Static("mi_truckNumber", &ShipSelectionManager::mi_truckNumber);
  r.Static("Totalshipsunlocked", &ShipSelectionManager::Totalshipsunlocked);
  r.Field("mg_truckArray", &ShipSelectionManager::mg_truckArray);
  r.Field("mtext_locks", &ShipSelectionManager::mtext_locks);
  r.Field("Cash_Avail", &ShipSelectionManager::Cash_Avail);
  r.Field("ShipsName", &ShipSelectionManager::ShipsName);
  r.Field("ShipNames", &ShipSelectionManager::ShipNames);
  r.Field("Btn_Next", &ShipSelectionManager::Btn_Next);
  r.Field("Btn_Prev", &ShipSelectionManager::Btn_Prev);
  r.Field("Btn_Play", &ShipSelectionManager::Btn_Play);
  r.Field("Btn_FbConnect", &ShipSelectionManager::Btn_FbConnect);
  r.Field("Btn_Buy", &ShipSelectionManager::Btn_Buy);
  r.Field("unlcokedShips", &ShipSelectionManager::unlcokedShips);
  r.Field("Unlockshipnumber", &ShipSelectionManager::Unlockshipnumber);
  r.Op("NextTruck", &ShipSelectionManager::NextTruck);
  r.Op("PrevTruck", &ShipSelectionManager::PrevTruck);
  r.Op("Checkpurchase", &ShipSelectionManager::Checkpurchase);
  r.Op("BackToLevelSelection", &ShipSelectionManager::BackToLevelSelection);
  r.Op("Checkship", &ShipSelectionManager::Checkship);
  r.Op("Unlockshipnow", &ShipSelectionManager::Unlockshipnow);
  r.Op("OnLiveScore", &ShipSelectionManager::OnLiveScore);
  r.Op("Videoreward", &ShipSelectionManager::Videoreward);
}

}  // namespace harbour

/*
 * Sets the locks once, when the page starts, from the saved ownership, and on demand sends the
 * player back to the menu scene's main page.
 */
#include "game/menu/FleetPage.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/scenes/ClickSound.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Show.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

void FleetPage::Start() {
  using engine::PrefStore;
  // The first ship of each screen is owned from the start, as the screens themselves say.
  for (size_t i = 0; i < cargoLocks.size(); ++i)
    Show(cargoLocks[i], i > 0 && PrefStore::GetInt(keys::BusStatus(int(i) + 1)) != 1);
  for (size_t i = 0; i < passengerLocks.size(); ++i)
    Show(passengerLocks[i], i > 0 && PrefStore::GetInt(keys::ShipStatus(int(i) + 1)) != 1);
  std::string showroom = PrefStore::GetString(keys::kTotalShipsUnlocked);
  // The string holds one character for a ship, '1' meaning bought. With "101", ship 2 is locked,
  // ship 3 is open, and ship 4, past the end, is locked.
  for (size_t i = 0; i < showroomLocks.size(); ++i)
    Show(showroomLocks[i], i > 0 && (i >= showroom.size() || showroom[i] != '1'));
}

void FleetPage::BackToMenu() {
  PlayClickSound(world());
  // The flag outlives the scene change; the menu's start reads it to open its main page.
  StaticVariables::sv_goToMenu = true;
  world().LoadScene(scenes::kMenu);
}

ENGINE_COMPONENT(FleetPage) {
  r.Field("cargoLocks", &FleetPage::cargoLocks);
  r.Field("passengerLocks", &FleetPage::passengerLocks);
  r.Field("showroomLocks", &FleetPage::showroomLocks);
  r.Op("BackToMenu", &FleetPage::BackToMenu);
}

}  // namespace harbour

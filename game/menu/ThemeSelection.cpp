/*
 * Each click stores the mode as a pair of flags, one at 1 and the other at 0, so a click leaves
 * just one mode set. The flags are written even when no menu exists; with one, the mode page
 * leaves before the level page comes.
 */
#include "game/menu/ThemeSelection.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "game/menu/MenuManager.h"
#include "game/state/PrefKeys.h"

namespace harbour {

void ThemeSelection::TransPortClick() {
  engine::PrefStore::SetInt(keys::kTransport, 1);
  engine::PrefStore::SetInt(keys::kPassenger, 0);
  if (MenuManager* menu = MenuManager::Instance) {
    menu->ThemeSelectionOut();
    menu->LvlSel_Come();
  }
}

void ThemeSelection::PassengerClick() {
  engine::PrefStore::SetInt(keys::kTransport, 0);
  engine::PrefStore::SetInt(keys::kPassenger, 1);
  if (MenuManager* menu = MenuManager::Instance) {
    menu->ThemeSelectionOut();
    menu->LvlSel_ComeP();
  }
}

ENGINE_COMPONENT(ThemeSelection) {
  r.Op("TransPortClick", &ThemeSelection::TransPortClick);
  r.Op("PassengerClick", &ThemeSelection::PassengerClick);
}

}  // namespace harbour

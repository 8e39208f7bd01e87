/*
 * Turns the two stored unlock counts into lock icons when the page starts, and checks them again
 * on each press. An accepted press stores the mode and level first and only then loads the loading
 * screen, with the ship screen to go to left in sv_LoadScene.
 */
#include "game/menu/AllLevelsPage.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/scenes/ClickSound.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Show.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

namespace {
using engine::PrefStore;

// Reading has a side effect: a key not yet stored is written as 1, so later readers find a count
// too.
int Unlocked(const std::string& key) {
  if (!PrefStore::HasKey(key)) PrefStore::SetInt(key, 1);  // level 1 is always open
  return PrefStore::GetInt(key);
}

void ShowLocks(const std::vector<engine::Ref<engine::GameObject>>& locks, int unlocked) {
  // Index i stands for level i + 1: with 3 unlocked, indexes 0 to 2 hide their locks and index 3,
  // level 4, shows its own.
  for (size_t i = 0; i < locks.size(); ++i) Show(locks[i], int(i) >= unlocked);
}
}  // namespace

void AllLevelsPage::Start() {
  ShowLocks(transportLocks, Unlocked(StaticVariables::prefs_Lvls));
  ShowLocks(passengerLocks, Unlocked(StaticVariables::prefs_LvlsP));
}

void AllLevelsPage::PlayTransport(int level) {
  // The lock icons are display only; this test is what refuses a locked level or a number below 1.
  if (level < 1 || level > Unlocked(StaticVariables::prefs_Lvls)) return;
  PrefStore::SetInt(keys::kTransport, 1);
  PrefStore::SetInt(keys::kPassenger, 0);
  StaticVariables::my_levelSelected = level;
  StaticVariables::sv_LoadScene = scenes::kShipSelectTransport;
  world().LoadScene(scenes::kLoading);
}

void AllLevelsPage::PlayPassenger(int level) {
  if (level < 1 || level > Unlocked(StaticVariables::prefs_LvlsP)) return;
  // The two mode flags are written as a pair, so the choice of the other mode does not linger
  // beside this one.
  PrefStore::SetInt(keys::kTransport, 0);
  PrefStore::SetInt(keys::kPassenger, 1);
  StaticVariables::my_levelSelectedP = level;
  StaticVariables::sv_LoadScene = scenes::kShipSelectPassenger;
  world().LoadScene(scenes::kLoading);
}

void AllLevelsPage::BackToMenu() {
  PlayClickSound(world());
  StaticVariables::sv_goToMenu = true;
  world().LoadScene(scenes::kMenu);
}

ENGINE_COMPONENT(AllLevelsPage) {
  r.Field("transportLocks", &AllLevelsPage::transportLocks);
  r.Field("passengerLocks", &AllLevelsPage::passengerLocks);
  r.Op("PlayTransport", &AllLevelsPage::PlayTransport);
  r.Op("PlayPassenger", &AllLevelsPage::PlayPassenger);
  r.Op("BackToMenu", &AllLevelsPage::BackToMenu);
}

}  // namespace harbour

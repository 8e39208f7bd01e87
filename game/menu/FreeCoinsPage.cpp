/*
 * Pays a fixed coin reward for opening a link and remembers it under a saved key. The three reward
 * buttons go through one shared method that tests the key, opens the link, pays and stores the
 * key. The start reads the same keys to dim what was taken earlier.
 */
#include "game/menu/FreeCoinsPage.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/Links.h"
#include "game/menu/MenuManager.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"

namespace harbour {

int FreeCoinsPage::FreeCoins = 1000;

namespace {
void Dim(const engine::Ref<engine::Image>& button) {
  if (button) button->color.a = 0.5f;
}
}  // namespace

void FreeCoinsPage::Start() {
  using engine::PrefStore;
  // The first visit stores the key and leaves the button bright; from the second visit on it is
  // dimmed.
  if (PrefStore::HasKey(StaticVariables::DownloadGame))
    Dim(DownLoad_Btn);
  else
    PrefStore::SetString(StaticVariables::DownloadGame, "Newgame");
  if (PrefStore::HasKey(StaticVariables::FB_Like)) Dim(FB_Btn);
  if (PrefStore::HasKey(StaticVariables::Subscribe)) Dim(Subscibe_Btn);
  if (PrefStore::HasKey(StaticVariables::Follow)) Dim(Follow_Btn);
}

void FreeCoinsPage::Reward(const std::string& key, const char* link, const engine::Ref<engine::Image>& button) {
  // A stored key ends the call before the link is opened, so a later press neither opens it nor
  // pays. The presence of the key counts, not its value.
  if (engine::PrefStore::HasKey(key)) return;
  engine::Links::Open(link);
  StoreManager::AddCash(FreeCoins);
  engine::PrefStore::SetString(key, "Done");
  Dim(button);
}

void FreeCoinsPage::Fb_Like() { Reward(StaticVariables::FB_Like, "socialPage", FB_Btn); }
void FreeCoinsPage::Subscribe() { Reward(StaticVariables::Subscribe, "videoChannel", Subscibe_Btn); }
void FreeCoinsPage::Follow() { Reward(StaticVariables::Follow, "photoPage", Follow_Btn); }

void FreeCoinsPage::HidePage() {
  // Without a menu manager the press does nothing.
  if (MenuManager* menu = MenuManager::Instance) {
    menu->FreeCoinsPage_Go();
    menu->Menuu_Come();
  }
}

ENGINE_COMPONENT(FreeCoinsPage) {
  r.Static("FreeCoins", &FreeCoinsPage::FreeCoins);
  r.Field("FB_Btn", &FreeCoinsPage::FB_Btn);
  r.Field("Subscibe_Btn", &FreeCoinsPage::Subscibe_Btn);
  r.Field("Follow_Btn", &FreeCoinsPage::Follow_Btn);
  r.Field("DownLoad_Btn", &FreeCoinsPage::DownLoad_Btn);
  r.Op("Fb_Like", &FreeCoinsPage::Fb_Like);
  r.Op("Subscribe", &FreeCoinsPage::Subscribe);
  r.Op("Follow", &FreeCoinsPage::Follow);
  r.Op("DownLoadFreeGame", &FreeCoinsPage::DownLoadFreeGame);
  r.Op("HidePage", &FreeCoinsPage::HidePage);
}

}  // namespace harbour

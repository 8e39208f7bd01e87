/*
 * Starts the game's services and outlives scene changes, so one object can handle adverts and
 * links throughout. Start schedules the move to the menu and asks for a rewarded advert; ShowAd
 * filters requests by placement before passing them to ShowReadyAd.
 */
#include "game/scenes/GameConfigs.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/services/Links.h"
#include "game/scenes/SceneNames.h"
#include "game/state/PrefKeys.h"

namespace harbour {

GameConfigs* GameConfigs::Instance = nullptr;

namespace {
// The match is exact and case-sensitive, so "Pause" would not count as "pause".
constexpr std::array<std::string_view, 6> kPlacements = {"menu",      "levelselection", "busselection",
                                                         "levelfail", "levelcomplete",  "pause"};
}

void GameConfigs::OnCreated() {
  Instance = this;
  // Without this the object would go with its scene when LoadMenu replaces it.
  world().MarkPersistent(gameObject());
}

void GameConfigs::Start() {
  Invoke(&GameConfigs::LoadMenu, 1);
  // The key is written only when absent, so a value stored by an earlier run is kept.
  if (!engine::PrefStore::HasKey(keys::kIsFirstTime)) engine::PrefStore::SetInt(keys::kIsFirstTime, 1);
  if (auto* ads = world().GetSystem<engine::AdsService>()) ads->RequestRewarded();
}

void GameConfigs::OnDestroyed() {
  // Clears the pointer only if it still refers to this object.
  if (Instance == this) Instance = nullptr;
}

void GameConfigs::LoadMenu() { world().LoadScene(scenes::kMenu); }

void GameConfigs::ShowAd(const std::string& placement) {
  bool known = false;
  for (auto p : kPlacements) known = known || p == placement;
  auto* ads = world().GetSystem<engine::AdsService>();
  // An unknown placement, a missing service or an advert that is not ready means nothing is shown,
  // with no error.
  if (known && ads && ads->IsInterstitialReady()) ShowReadyAd();
}

void GameConfigs::ShowReadyAd() {
  // The service is looked up again because this is also an operation of its own, which can run
  // without ShowAd.
  if (auto* ads = world().GetSystem<engine::AdsService>()) ads->ShowInterstitial();
}

void GameConfigs::MoreGames() { engine::Links::Open("developerPage"); }

ENGINE_COMPONENT(GameConfigs) {
  r.Op("LoadMenu", &GameConfigs::LoadMenu);
  r.Op("ShowReadyAd", &GameConfigs::ShowReadyAd);
  r.Op("RequestAd", &GameConfigs::RequestAd);
  r.Op("MoreGames", &GameConfigs::MoreGames);
  r.Op("ShowAd", &GameConfigs::ShowAd);
}

}  // namespace harbour

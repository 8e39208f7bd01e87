/*
 * Turns advertising events into game results. OnEnabled registers the handler,
 * ShowRewardBasedVideo asks for a video, and OnRewardedEvent pays on the reward event and tidies
 * up on the closing one. MenuManager::videomode must be set before the video is shown, because it
 * is read again when each result arrives.
 */
#include "game/menu/RewardVideoScript.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/ShipSelectionManager.h"
#include "game/scenes/RewardedVideo.h"
#include "game/scenes/Show.h"
#include "game/state/StoreManager.h"

namespace harbour {

RewardVideoScript* RewardVideoScript::mee = nullptr;
bool RewardVideoScript::IwantVideoNow = false;
int RewardVideoScript::rotationID = 1;
std::string RewardVideoScript::zoneId = "rewardedVideo";
bool RewardVideoScript::VideoOpened = false;

void RewardVideoScript::OnEnabled() {
  if (auto* ads = world().GetSystem<engine::AdsService>()) {
    engine::Ref<RewardVideoScript> self = this;
    // The handler holds a Ref and tests it before the call, so an event that finds no component is
    // dropped.
    ads->SetRewardedHandler([self](engine::AdEvent e, const std::string&) {
      if (self) self->OnRewardedEvent(e);
    });
  }
}

void RewardVideoScript::Start() {
  mee = this;
  RequestRewardBasedVideo();
}

void RewardVideoScript::OnDestroyed() {
  // Clears the pointer only if it is still this object, so a newer instance keeps its place.
  if (mee == this) mee = nullptr;
}

void RewardVideoScript::ShowRewardBasedVideo() {
  // Both flags are set before the video is asked for, so its events are judged against this
  // request and not the last one.
  rewarded_ = false;
  IwantVideoNow = true;
  // No video to show: a level waiting to carry on goes to its fail page instead.
  if (!ShowRewardedVideo(world()) && MenuManager::videomode == "reset" && GameManager::Instance)
    GameManager::Instance->ShowLevelFailPage();
}

void RewardVideoScript::RequestRewardBasedVideo() { PrepareRewardedVideo(world()); }

void RewardVideoScript::HandleRewardBasedVideoOpened() { VideoOpened = true; }

void RewardVideoScript::OnRewardedEvent(engine::AdEvent event) {
  switch (event) {
    case engine::AdEvent::Opened:
      HandleRewardBasedVideoOpened();
      break;
    case engine::AdEvent::RewardEarned:
      // Set before the payout, so the closing event that follows does not bring up the fail page
      // after a reward.
      rewarded_ = true;
      if (MenuManager::videomode == "reset") {
        if (GameManager* level = GameManager::Instance) {
          Show(level->LevelFail_UI, false);
          level->ResetShip();
        }
      } else if (MenuManager::videomode == "reward") {
        StoreManager::AddCash(kVideoCoins);
        // The showroom is told to read the balance again, if there is one, since its text does not
        // refresh by itself.
        if (ShipSelectionManager::Instance) ShipSelectionManager::Instance->OnLiveScore();
      }
      break;
    case engine::AdEvent::Closed:
    case engine::AdEvent::Error:
    case engine::AdEvent::OpenFailed:
      VideoOpened = false;
      // The fail page needs all of these: a video asked for here, no reward earned, a level
      // waiting to continue and a level manager to show it.
      if (IwantVideoNow && !rewarded_ && MenuManager::videomode == "reset" && GameManager::Instance)
        GameManager::Instance->ShowLevelFailPage();
      // Cleared so that a second ending event, such as Closed after Error, does not show the fail
      // page again; the next video is then requested.
      IwantVideoNow = false;
      RequestRewardBasedVideo();
      break;
    default:
      break;
  }
}

ENGINE_COMPONENT(RewardVideoScript) {
  r.Static("IwantVideoNow", &RewardVideoScript::IwantVideoNow);
  r.Static("rotationID", &RewardVideoScript::rotationID);
  r.Static("zoneId", &RewardVideoScript::zoneId);
  r.Static("VideoOpened", &RewardVideoScript::VideoOpened);
  r.Op("ShowRewardBasedVideo", &RewardVideoScript::ShowRewardBasedVideo);
  r.Op("RequestRewardBasedVideo", &RewardVideoScript::RequestRewardBasedVideo);
  r.Op("HandleRewardBasedVideoOpened", &RewardVideoScript::HandleRewardBasedVideoOpened);
}

}  // namespace harbour

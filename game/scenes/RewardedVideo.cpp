/*
 * Each call looks up the world's advertising service afresh and keeps no state between calls.
 */
#include "game/scenes/RewardedVideo.h"

#include "engine/scene/World.h"
#include "engine/services/Ads.h"

namespace harbour {

bool ShowRewardedVideo(engine::World& world) {
  auto* ads = world.GetSystem<engine::AdsService>();
  if (!ads) return false;
  if (ads->IsRewardedReady()) {
    ads->ShowRewarded();
    return true;
  }
  // The caller gets false here too, just as when the world has no service.
  ads->RequestRewarded();
  return false;
}

void PrepareRewardedVideo(engine::World& world) {
  if (auto* ads = world.GetSystem<engine::AdsService>(); ads && !ads->IsRewardedReady()) ads->RequestRewarded();
}

}  // namespace harbour

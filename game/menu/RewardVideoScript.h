#pragma once
// The level scene's rewarded-video glue: shows the video the level manager asks for and,
// when the advertising service reports how it went, does what `MenuManager::videomode` says
// the video was for: "reset" puts the ship back into the failed level when the video was
// watched to the end (and shows the fail page when it was not), "reward" pays 500 coins.
#include <string>

#include "engine/scene/Component.h"
#include "engine/services/Ads.h"

namespace harbour {

class RewardVideoScript : public engine::Component {
 public:
  static RewardVideoScript* mee;
  static bool IwantVideoNow;
  static int rotationID;
  static std::string zoneId;
  static bool VideoOpened;

  static constexpr int kVideoCoins = 500;

  void OnEnabled() override;
  void Start() override;
  void OnDestroyed() override;

  void ShowRewardBasedVideo();
  void RequestRewardBasedVideo();
  void HandleRewardBasedVideoOpened();
  void OnRewardedEvent(engine::AdEvent event);

 private:
  bool rewarded_ = false;  // the video now showing has paid
};

}  // namespace harbour

#pragma once
// The start-up object: lives from launch to the end of the process, loads the menu one
// second after launch, marks the first run, and fronts the advertising service and the
// developer's page link for every scene.
#include <string>

#include "engine/scene/Component.h"

namespace harbour {

class GameConfigs : public engine::Component {
 public:
  static GameConfigs* Instance;

  void OnCreated() override;
  void Start() override;
  void OnDestroyed() override;

  void LoadMenu();
  // Shows an interstitial for one of the known placements when one is ready.
  void ShowAd(const std::string& placement);
  void ShowReadyAd();
  void RequestAd() {}
  void MoreGames();
};

}  // namespace harbour

#pragma once
// The two level pages of the menu: a button per level with a lock over every level past the
// unlocked count ("a" for transport, "aa" for passenger), a video button under the first
// locked level (a rewarded video watched to the end unlocks it), and a single-level view
// that shows one transport level at a time and leads to the showroom. Choosing an unlocked
// level records it and goes through the loading screen to the ship screen of the mode. It
// is also the menu scene's one rewarded-video handler.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/Ads.h"

namespace engine {
class AudioSource;
}

namespace harbour {

class LevelSelectionManager : public engine::Component {
 public:
  static LevelSelectionManager* Instance;
  static int lvlNumber;         // 0-based level of the single-level view
  static int UnlockedLvlNumbr;  // "a" when the page started
  static bool isLevelUnlockP;   // the next video reward unlocks a passenger level

  engine::Ref<engine::GameObject> Levelsobj;              // its children are the transport buttons, in order
  std::vector<engine::Ref<engine::GameObject>> Allevels;  // filled at start
  std::vector<engine::Ref<engine::GameObject>> Lockobj;   // filled at start
  std::vector<engine::Ref<engine::GameObject>> LockobjP;
  std::vector<engine::Ref<engine::GameObject>> AllLevelsP;
  engine::Ref<engine::AudioSource> Swipe_BS;
  engine::Ref<engine::GameObject> Play_btn;
  engine::Ref<engine::GameObject> Videobtns;
  engine::Ref<engine::GameObject> VideobtnsP;
  engine::Ref<engine::GameObject> SingleView;  // the single-level view's own buttons (optional)
  float videoButtonDrop = 380;                 // how far below its level button a video button sits
  int LevelNo = 1;

  void Validate() const override;
  void OnCreated() override;
  void OnEnabled() override;
  void Start() override;
  void OnDestroyed() override;

  void SelectLevel(int n);
  void SelectLevelP(int n);
  void Videobtn();
  void VideobtnP();
  void ShowRewardedAd();
  void CheckLocksLevels();
  void CheckLocksLevelsP();
  void OnRewardedEvent(engine::AdEvent event, const std::string& detail);

  // The single-level view.
  void HighLight();
  void NextTruck();
  void PrevTruck();
  void Back_Pressed();
  void PLaySel_Pressed();
  void GotoShipSelection();
  void OpenSingleView();
  void CloseSingleView();

 private:
  void PlaceVideoButton(engine::GameObject& button, engine::GameObject* under);
  void ShowOnly(int index);
  void ShowChosenLevel();
  void Unlock(const std::string& key, engine::Ref<engine::GameObject>& button,
              const std::vector<engine::Ref<engine::GameObject>>& levels, bool passenger);
};

}  // namespace harbour

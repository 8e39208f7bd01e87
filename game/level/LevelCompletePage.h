#pragma once
// The level-complete page: shows the scores, pays the level's coins once and springs its
// title panels and buttons in.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class LevelCompletePage : public engine::Component {
 public:
  static LevelCompletePage* Instance;
  engine::Ref<engine::Text> LevelScore_V;
  engine::Ref<engine::Text> BonusScore_V;
  engine::Ref<engine::Text> TotalScore_V;
  engine::Ref<engine::Text> Cash_Avail;  // the coin balance
  std::vector<engine::Ref<engine::GameObject>> Btns;
  std::vector<engine::Ref<engine::GameObject>> Panel_Tit;
  std::vector<engine::Ref<engine::GameObject>> Score_value;

  void Start() override;
  void OnDestroyed() override;

  void LvlComp_Come();
  void HideLevelComplete();

 private:
  bool paid_ = false;  // this page's win has been paid
};

}  // namespace harbour

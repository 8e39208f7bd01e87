#pragma once
// The continue page: opens when the count-down runs out, when the ship parks at the
// destination without all stars, or after a hazard hit. It names the reason and lets the
// player continue for free, give up, or skip the level (counted as a win).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class ResumePage : public engine::Component {
 public:
  engine::Ref<engine::Text> MatterReason;                  // the reason line
  std::vector<engine::Ref<engine::GameObject>> Btns;       // not animated by this page
  std::vector<engine::Ref<engine::GameObject>> Panel_Tit;  // not animated by this page
  engine::Ref<engine::GameObject> GameM;                   // "GameManager", taken on each show
  bool isSkipLevel = false;                                // left through the skip button

  void OnEnabled() override;

  void ContinueClick();
  void CanceClick();
  void SkipLevel();
  void MoveShip();

 private:
  void ShowReason();
};

}  // namespace harbour

#pragma once
// The level-failed page: names why the level was lost.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace harbour {

class LevelFailPage : public engine::Component {
 public:
  engine::Ref<engine::Text> MatterReason;  // the reason line
  std::vector<engine::Ref<engine::GameObject>> Btns;
  std::vector<engine::Ref<engine::GameObject>> Panel_Tit;

  void Start() override;

  void LvlFail_Come();
};

}  // namespace harbour

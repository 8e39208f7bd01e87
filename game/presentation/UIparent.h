#pragma once
// A panel that gathers its children's MoveUIBase each time it is switched on and sends them
// all back, so the panel then comes in through MoveInGUI.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/presentation/MoveUIBase.h"

namespace harbour {

class UIparent : public engine::Component {
 public:
  std::vector<engine::Ref<MoveUIBase>> _moveGUI;

  void OnEnabled() override;
  void MoveInGUI();
  void MoveOutGUI();
};

}  // namespace harbour

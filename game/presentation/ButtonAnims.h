#pragma once
// A panel whose children all move in or out together (each child carries a MoveUIBase),
// optionally over a dark backdrop shown while the panel is.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/presentation/MoveUIBase.h"

namespace harbour {

class ButtonAnims : public engine::Component {
 public:
  std::vector<engine::Ref<MoveUIBase>> _buttons;
  bool blackScreen = false;
  engine::Ref<engine::GameObject> _blackTexture;

  void Start() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void CallAllAnims();
  void ReverseAll();

 private:
  void Backdrop(bool on);
};

}  // namespace harbour

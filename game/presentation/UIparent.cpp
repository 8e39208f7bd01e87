/*
 * Drives the MoveUIBase components of a panel's children as one group, using the list gathered in
 * OnEnabled.
 */
#include "game/presentation/UIparent.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace harbour {

void UIparent::OnEnabled() {
  // Clearing first keeps a child from being listed twice when the panel is switched on again.
  _moveGUI.clear();
  for (engine::GameObject* child : gameObject().children())
    if (auto* move = child->GetComponent<MoveUIBase>()) _moveGUI.push_back(move);
  for (auto& m : _moveGUI) m->Reverse();
}

void UIparent::MoveInGUI() {
  // A listed child may be gone by now, so each Ref is tested.
  for (auto& m : _moveGUI)
    if (m) m->CallStart();
}

void UIparent::MoveOutGUI() {
  for (auto& m : _moveGUI)
    if (m) m->Reverse();
}

ENGINE_COMPONENT(UIparent) {
  r.Op("MoveInGUI", &UIparent::MoveInGUI);
  r.Op("MoveOutGUI", &UIparent::MoveOutGUI);
}

}  // namespace harbour

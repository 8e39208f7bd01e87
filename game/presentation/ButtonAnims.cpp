/*
 * Start gathers the movers once, and CallAllAnims and ReverseAll pass their call on to each of
 * them; before Start they do nothing. The backdrop goes by the panel being enabled or disabled,
 * not by those calls.
 */
#include "game/presentation/ButtonAnims.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace harbour {

void ButtonAnims::Backdrop(bool on) {
  if (!_blackTexture) return;
  // The images are switched, not their object, which stays active.
  for (auto* image : _blackTexture->GetComponents<engine::Image>()) image->SetEnabled(on);
}

void ButtonAnims::Start() {
  _buttons.clear();
  // Only direct children are looked at, and those without a mover are passed over.
  for (engine::GameObject* child : gameObject().children())
    if (auto* move = child->GetComponent<MoveUIBase>()) _buttons.push_back(move);
  if (blackScreen) Backdrop(true);
}

void ButtonAnims::OnEnabled() {
  if (blackScreen) Backdrop(true);
}

void ButtonAnims::OnDisabled() {
  if (blackScreen) Backdrop(false);
}

void ButtonAnims::CallAllAnims() {
  for (auto& b : _buttons)
    if (b) b->CallStart();
}

void ButtonAnims::ReverseAll() {
  for (auto& b : _buttons)
    if (b) b->Reverse();
}

ENGINE_COMPONENT(ButtonAnims) {
  r.Field("blackScreen", &ButtonAnims::blackScreen);
  r.Field("_blackTexture", &ButtonAnims::_blackTexture);
  r.Op("CallAllAnims", &ButtonAnims::CallAllAnims);
  r.Op("ReverseAll", &ButtonAnims::ReverseAll);
}

}  // namespace harbour

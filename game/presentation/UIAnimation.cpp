/*
 * Steps an image through a list of picture names. AnimateTexture starts the Play routine, which
 * calls ChangeTexture for each index and waits between frames; ChangeTexture asks Shown for the
 * image, so it can also be used alone to put up one frame.
 */
#include "game/presentation/UIAnimation.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Picture.h"

namespace harbour {

void UIAnimation::Validate() const {
  const auto& root = world().assetsRoot();
  // Names that are shape sprites have no file to look for, and with no assets root nothing is
  // checked.
  for (const std::string& frame : _loading)
    if (!root.empty() && !engine::IsShapeSprite(frame) && !engine::Pictures::Exists(root, frame))
      throw engine::FieldCheck("_loading", "no picture \"" + frame + "\" (looked for resources/" + frame + ".png)");
}

void UIAnimation::Start() {
  if (!_target) _target = &gameObject();
  if (fromStart) AnimateTexture();
}

engine::Image* UIAnimation::Shown() const {
  // With sprites set, _target is not consulted, even when _spriteTarget is empty.
  if (sprites) return _spriteTarget.get();
  return _target ? _target->GetComponent<engine::Image>() : nullptr;
}

void UIAnimation::AnimateTexture() { StartRoutine(Play()); }

void UIAnimation::ChangeTexture(int number) {
  // A number outside the list leaves the current picture as it is.
  if (number < 0 || number >= int(_loading.size())) return;
  if (engine::Image* image = Shown()) image->sprite = _loading[size_t(number)];
}

engine::Routine UIAnimation::Play() {
  // The list is played at least once. An empty list must end the loop, because without frames
  // there is no wait and the routine would never give control back.
  do {
    for (int i = 0; i < int(_loading.size()); ++i) {
      ChangeTexture(i);
      // The last frame is held as long as the others, so four frames at 0.1 s make a round of 0.4
      // s.
      co_await engine::WaitSeconds(delay);
    }
  } while (loop && !_loading.empty());
}

ENGINE_COMPONENT(UIAnimation) {
  r.Field("_target", &UIAnimation::_target);
  r.Field("_loading", &UIAnimation::_loading);
  r.Field("delay", &UIAnimation::delay);
  r.Field("sprites", &UIAnimation::sprites);
  r.Field("loop", &UIAnimation::loop);
  r.Field("fromStart", &UIAnimation::fromStart);
  r.Field("_spriteTarget", &UIAnimation::_spriteTarget);
  r.Op("AnimateTexture", &UIAnimation::AnimateTexture);
  r.Op("ChangeTexture", &UIAnimation::ChangeTexture);
}

}  // namespace harbour

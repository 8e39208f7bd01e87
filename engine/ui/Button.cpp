/*
 * Plays a click in a fixed order: guard, sound, the calls from scene data, then the added
 * functions.
 */
#include "engine/ui/Button.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Button::Click() {
  // This guard covers pointer clicks and direct calls alike, so a refused click makes no sound
  // either.
  if (!interactable || !isActiveAndEnabled()) return;
  if (!clickSound.empty()) {
    Camera* camera = Camera::main(world());
    // Without a main camera the clip plays at the world origin.
    AudioSource::PlayClipAtPoint(world(), clickSound, camera ? camera->transform().position() : Vec3(0));
  }
  InvokeCalls(onClick, {}, gameObject());
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& listener : listeners)
    if (listener) listener();
}

ENGINE_COMPONENT(Button) {
  r.Field("interactable", &Button::interactable);
  r.Field("onClick", &Button::onClick);
  r.Resource("clickSound", &Button::clickSound, kSoundClip);
  r.Op("Click", &Button::Click);
}

}  // namespace engine

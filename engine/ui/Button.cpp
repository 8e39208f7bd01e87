#include "engine/ui/Button.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  InvokeCalls(onClick, {}, gameObject());
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& listener : listeners)
    if (listener) listener();
}

ENGINE_COMPONENT(Button) {
  r.Field("interactable", &Button::interactable);
  r.Field("onClick", &Button::onClick);
  r.Op("Click", &Button::Click);
}

}  // namespace engine

#include "engine/ui/PointerEvents.h"

#include "engine/data/Registry.h"

namespace engine {

void PointerEvents::Add(PointerEventKind kind, Listener listener) { entries_.emplace_back(kind, std::move(listener)); }

void PointerEvents::Relay(PointerEventKind kind, const PointerData& d) {
  // Copied: a listener may add or clear listeners.
  auto entries = entries_;
  for (auto& [k, listener] : entries)
    if (k == kind && listener) listener(d);
}

ENGINE_COMPONENT(PointerEvents) {}

}  // namespace engine

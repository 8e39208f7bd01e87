#pragma once
// Relays pointer events on an element to functions game code adds (a steering wheel, a
// throttle lever). Listeners belong to the running game: a copied object starts with none.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class PointerEventKind { PointerDown, Drag, PointerUp };

class PointerEvents : public Component, public PointerHandler {
 public:
  using Listener = std::function<void(const PointerData&)>;

  PointerEvents() = default;
  PointerEvents(const PointerEvents& other) : Component(other) {}

  void Add(PointerEventKind kind, Listener listener);
  void Clear() { entries_.clear(); }

  void OnPointerDown(const PointerData& d) override { Relay(PointerEventKind::PointerDown, d); }
  void OnDrag(const PointerData& d) override { Relay(PointerEventKind::Drag, d); }
  void OnPointerUp(const PointerData& d) override { Relay(PointerEventKind::PointerUp, d); }

 private:
  void Relay(PointerEventKind kind, const PointerData& d);
  std::vector<std::pair<PointerEventKind, Listener>> entries_;
};

}  // namespace engine

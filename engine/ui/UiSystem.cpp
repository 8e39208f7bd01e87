/*
 * Turns the world's pointer events into handler calls on interface elements. A press is hit-tested
 * for the topmost catching element, then climbs the parents to the nearest object with an enabled
 * PointerHandler. That object is recorded in holds_ under the finger and gets the finger's later
 * moves and its release, wherever they land, as long as it is reachable. Holds are kept per
 * finger, so several controls can be worked at once.
 */
#include "engine/ui/UiSystem.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

template <class T>
bool CatchesWith(const GameObject& o) {
  for (T* c : o.GetComponents<T>())
    if (c->raycastTarget && c->isActiveAndEnabled()) return true;
  return false;
}

bool CatchesPresses(const GameObject& o) { return CatchesWith<Image>(o) || CatchesWith<Text>(o); }

// A held element switched off or destroyed hears nothing more from its finger.
bool Reachable(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroyPending(); }

bool HasHandler(const GameObject& o) {
  // PointerHandler is a base beside Component, not derived from it, so finding it takes a
  // dynamic_cast.
  for (auto& c : o.components())
    if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem() {
  // Without a current world the system stays unattached until OnInput passes one.
  if (World* w = World::Current()) Attach(*w);
}

UiSystem::UiSystem(World& world) { Attach(world); }

void UiSystem::Attach(World& world) {
  world_ = &world;
  // The world keeps a callback with this system's address, so the system must stay in place for as
  // long as the world may call it.
  world.locateOnScreen = [this](GameObject& o) { return Locate(o); };
}

void UiSystem::OnInput(World& world) {
  if (world_ != &world) Attach(world);
  for (const PointerEvent& e : world.input.pointerEvents()) {
    switch (e.kind) {
      case PointerEvent::Kind::Press:
        Press(e.finger, e.position);
        break;
      case PointerEvent::Kind::Move:
        Move(e.finger, e.position);
        break;
      case PointerEvent::Kind::Release:
        Release(e.finger, e.position);
        break;
    }
  }
}

GameObject* UiSystem::HitTest(Vec2 screenPixel) const {
  if (!world_) return nullptr;
  GameObject* top = nullptr;
  ForEachElement(*world_, [&](GameObject& o, const ElementLayout& layout) {
    if (CatchesPresses(o) && layout.Contains(screenPixel)) top = &o;  // drawn later, so on top
  });
  return top;
}

std::optional<PixelRect> UiSystem::ScreenRect(GameObject& object) const {
  if (!world_ || !IsShown(object)) return std::nullopt;
  auto layout = LayoutOf(object, world_->screen);
  if (!layout) return std::nullopt;
  return layout->Bounds();
}

std::optional<Vec2> UiSystem::Locate(GameObject& object) const {
  if (!world_ || !IsShown(object)) return std::nullopt;
  auto layout = LayoutOf(object, world_->screen);
  if (!layout) return std::nullopt;
  return layout->Center();
}

GameObject* UiSystem::HeldBy(int finger) const {
  auto it = holds_.find(finger);
  return it == holds_.end() ? nullptr : it->second.target.get();
}

GameObject* UiSystem::HandlerAbove(GameObject* hit) {
  // A label may be what catches the press while the control sits on its parent; climbing from the
  // hit finds it.
  for (GameObject* o = hit; o; o = o->parent())
    if (HasHandler(*o)) return o;
  return nullptr;
}

void UiSystem::Deliver(GameObject& target, Phase phase, const PointerData& data) {
  // Index loop: a handler may add components.
  for (size_t i = 0; i < target.components().size(); ++i) {
    // The size is read again on each pass, so a handler component added at the end during delivery
    // gets this event too.
    Component* c = target.components()[i].get();
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h || !c->isActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Down:
        h->OnPointerDown(data);
        break;
      case Phase::Drag:
        h->OnDrag(data);
        break;
      case Phase::Up:
        h->OnPointerUp(data);
        break;
      case Phase::Click:
        h->OnPointerClick(data);
        break;
    }
  }
}

void UiSystem::Press(int finger, Vec2 at) {
  // The old target gets its Up at the last known position before the hold is overwritten.
  if (holds_.count(finger)) Release(finger, holds_[finger].last);  // its release was lost
  GameObject* target = HandlerAbove(HitTest(at));
  // No hold is made, so this finger's moves and release are ignored even if it slides onto a
  // control.
  if (!target) return;
  holds_[finger] = {target, at, at};
  Deliver(*target, Phase::Down, {at, at, Vec2(0), finger});
}

void UiSystem::Move(int finger, Vec2 at) {
  auto it = holds_.find(finger);
  if (it == holds_.end()) return;
  Hold& hold = it->second;
  PointerData data{at, hold.pressPosition, at - hold.last, finger};
  // Updated even when the target is unreachable, so a delta is measured from the previous event: x
  // at 10, 14, 19 gives 4, then 5.
  hold.last = at;
  if (GameObject* target = hold.target.get(); Reachable(target)) Deliver(*target, Phase::Drag, data);
}

void UiSystem::Release(int finger, Vec2 at) {
  auto it = holds_.find(finger);
  if (it == holds_.end()) return;
  // Copied and erased before handlers run, so HeldBy already gives null for this finger during Up
  // and Click.
  Hold hold = it->second;
  holds_.erase(it);
  GameObject* target = hold.target.get();
  if (!Reachable(target)) return;
  PointerData data{at, hold.pressPosition, at - hold.last, finger};
  Deliver(*target, Phase::Up, data);
  // A click needs the same handler object, not the same hit element: pressing a button's label and
  // letting go on its background still counts.
  if (HandlerAbove(HitTest(at)) == target) Deliver(*target, Phase::Click, data);
}

}  // namespace engine

#pragma once
// Delivers this frame's pointer events to user-interface elements. A press goes to the
// top-most element under the finger that catches presses (an enabled image or text with
// raycastTarget), handed up to the nearest object with a control on it (PointerEvents,
// Button, Slider). That object keeps the finger until it lifts: moves arrive as drags
// even outside it, and a release back over it is a click. Fingers are tracked apart, so
// two controls can be held at once.
#include <map>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/System.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UiSystem : public System {
 public:
  UiSystem();  // serves World::Current()
  explicit UiSystem(World& world);

  void OnInput(World& world) override;

  // The top-most press-catching element under a screen point, or null.
  GameObject* HitTest(Vec2 screenPixel) const;
  // The element's box in screen pixels; nullopt when it is not shown on a canvas.
  std::optional<PixelRect> ScreenRect(GameObject& object) const;
  // The centre of the element's rectangle; nullopt when it is not shown on a canvas.
  std::optional<Vec2> Locate(GameObject& object) const;
  // The object holding a finger, or null.
  GameObject* HeldBy(int finger) const;

 private:
  struct Hold {
    Ref<GameObject> target;
    Vec2 pressPosition{0};
    Vec2 last{0};
  };
  enum class Phase { Down, Drag, Up, Click };

  void Attach(World& world);
  void Press(int finger, Vec2 at);
  void Move(int finger, Vec2 at);
  void Release(int finger, Vec2 at);
  static GameObject* HandlerAbove(GameObject* hit);
  static void Deliver(GameObject& target, Phase phase, const PointerData& data);

  World* world_ = nullptr;
  std::map<int, Hold> holds_;
};

}  // namespace engine

#pragma once
// What the user-interface system tells the element a finger pressed: the press, every
// move until release (even outside the element), the release, and a click when the
// finger comes up over the element it went down on.
#include "engine/core/Math.h"

namespace engine {

struct PointerData {
  Vec2 position{0};       // screen pixels, origin top left
  Vec2 pressPosition{0};  // where this finger went down
  Vec2 delta{0};          // movement since the previous event of this finger
  int finger = 0;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerData&) {}
  virtual void OnDrag(const PointerData&) {}
  virtual void OnPointerUp(const PointerData&) {}
  virtual void OnPointerClick(const PointerData&) {}
};

}  // namespace engine

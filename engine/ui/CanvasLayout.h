#pragma once
// Turns user-interface trees into screen geometry. Each element has its own space (canvas
// units, y up, origin at its pivot) holding its rectangle, and a mapping from that space
// to screen pixels (origin top left, y down). Elements are visited in draw order: canvases
// by sort order, then each tree depth first, so later siblings and children are on top.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class World;
struct Screen;

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin top left
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct ElementLayout {
  glm::mat3 toScreen{1};  // own space to screen pixels
  Vec2 min{0}, max{0};    // the rectangle in own space

  // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
  std::array<Vec2, 4> Corners() const;
  PixelRect Bounds() const;
  Vec2 Center() const;
  bool Contains(Vec2 screenPixel) const;
  // A screen point in own space; nullopt when the element is squashed flat.
  std::optional<Vec2> ToLocal(Vec2 screenPixel) const;
};

// The layout of one object from the top-most canvas above it (itself included); nullopt
// when there is no canvas above. Computed whether or not the object is active.
std::optional<ElementLayout> LayoutOf(const GameObject& object, const Screen& screen);

// Whether the object would be drawn: active in the hierarchy and no disabled canvas on it
// or above it.
bool IsShown(const GameObject& object);

// Every shown element of the world, in draw order (bottom first).
void ForEachElement(const World& world, const std::function<void(GameObject&, const ElementLayout&)>& visit);

}  // namespace engine

#pragma once
// Where a user-interface element sits inside its parent's rectangle, in canvas units with
// y up. The anchors pick a point or an area of the parent (0..1 of its size); sizeDelta
// is added to the anchored area's size, and anchoredPosition moves the pivot away from its
// reference point between the anchors. The object's own transform adds a rotation about z
// and an x/y scale around the pivot (for spinning wheels and button pops); its position is
// not used.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  // The four corners in screen pixels (origin top left): bottom-left, top-left, top-right,
  // bottom-right. All zero when the element is under no canvas.
  std::array<Vec2, 4> GetWorldCorners() const;
  // The screen-pixel box around the corners.
  PixelRect ScreenRect() const;
};

}  // namespace engine

#pragma once
// The root of a user-interface tree. Elements are laid out in reference-resolution units
// and the whole tree is scaled to the screen, blending between fitting the width and the
// height, so wide phones, 16:9 and 4:3 screens all show every control.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Screen;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortOrder = 0;                // higher canvases are drawn over lower ones

  // Screen pixels per canvas unit.
  float ScaleFactor(const Screen& screen) const;
  // The canvas's own size in canvas units: the whole screen.
  Vec2 Size(const Screen& screen) const;
};

}  // namespace engine

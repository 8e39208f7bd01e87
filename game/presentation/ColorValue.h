#pragma once
// A blinking light: its material's red runs up to colorMax and back (a triangle wave) while
// blinkRed is set, and fades back to nothing otherwise. Only the red channel is worked; the
// others stay at 0.5.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

// One channel's state.
struct ColorValues {
  float colorVal = 0;
  float colorMax = 1;
  float speed = 3;
  engine::Color _color{1};
};

class ColorValue : public engine::Component {
 public:
  ColorValues _red, _blue, _green;
  bool blinkBlue = false, blinkRed = false, blinkGreen = false;
  bool swapBlue = false, swapRed = false, swapGreen = false;

  void Update() override;
};

}  // namespace harbour

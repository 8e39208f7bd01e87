#pragma once
// A tinted picture filling its element's rectangle, optionally only partly drawn (a fuel
// gauge, a countdown ring). The sprite names a PNG picture resource or a drawn shape
// (engine/ui/Picture.h); no sprite draws a plain panel. Images with raycastTarget catch
// presses for the controls on or above them.
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Codec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Colorable.h"

namespace engine {

// How much of the picture fillAmount shows: all of it, a left-to-right strip, a
// bottom-to-top strip, or a pie slice.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  Color color{1, 1, 1, 1};
  std::string sprite;    // picture resource name; empty draws a plain rectangle
  float fillAmount = 1;  // 0..1
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;         // which edge (or, for a pie, which side: 0 bottom, 1 right, 2 top, 3 left) fills first
  bool fillClockwise = true;  // pie direction
  bool raycastTarget = true;
  bool preserveAspect = false;

  // The sprite must be a shape or a picture the assets hold.
  void Validate() const override;
};

// Written by name: "none", "horizontal", "vertical", "radial360".
template <>
struct Codec<FillMethod> {
  static void Read(const json& j, FillMethod& v, ReadContext&);
  static json Write(FillMethod v);
};

}  // namespace engine

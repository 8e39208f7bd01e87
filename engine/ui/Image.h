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
// Where the fill begins: Start is the method's own (the left edge across, the bottom edge up,
// the bottom for a pie); a horizontal fill may start at the right, a vertical one at the top,
// a pie at any side.
enum class FillOrigin { Start, Bottom, Right, Top, Left };

class Image : public Component, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  Color color{1, 1, 1, 1};
  std::string sprite;    // picture resource name; empty draws a plain rectangle
  float fillAmount = 1;  // 0..1
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Start;
  bool fillClockwise = true;  // pie direction
  bool raycastTarget = true;
  bool preserveAspect = false;

  // The sprite must be a shape or a picture the assets hold, the origin one its fill has.
  void Validate() const override;
  // The fill's start as the renderer counts it: 0 or 1 along a strip (left/bottom or
  // right/top), 0 to 3 around a pie (bottom, right, top, left).
  int FillOriginIndex() const;
};

template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, std::string_view> kNames[] = {{FillMethod::None, "none"},
                                                                       {FillMethod::Horizontal, "horizontal"},
                                                                       {FillMethod::Vertical, "vertical"},
                                                                       {FillMethod::Radial360, "radial360"}};
};
template <>
struct EnumNames<FillOrigin> {
  static constexpr std::pair<FillOrigin, std::string_view> kNames[] = {{FillOrigin::Start, "start"},
                                                                       {FillOrigin::Bottom, "bottom"},
                                                                       {FillOrigin::Right, "right"},
                                                                       {FillOrigin::Top, "top"},
                                                                       {FillOrigin::Left, "left"}};
};

}  // namespace engine

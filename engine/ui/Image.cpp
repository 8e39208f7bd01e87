/*
 * Turns an image's fill settings into an origin number and checks that those settings and the
 * sprite can be used together with the world's assets.
 */
#include "engine/ui/Image.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Picture.h"

namespace engine {

// The number's meaning depends on the method: 1 is the right for a horizontal fill but the top for
// a vertical one. Radial fills count anticlockwise from 0 at the bottom.
int Image::FillOriginIndex() const {
  switch (fillMethod) {
    case FillMethod::Horizontal:
      return fillOrigin == FillOrigin::Right ? 1 : 0;
    case FillMethod::Vertical:
      return fillOrigin == FillOrigin::Top ? 1 : 0;
    case FillMethod::Radial360:
      return fillOrigin == FillOrigin::Right  ? 1
             : fillOrigin == FillOrigin::Top  ? 2
             : fillOrigin == FillOrigin::Left ? 3
                                              : 0;
    case FillMethod::None:
      return 0;
  }
  return 0;
}

void Image::Validate() const {
  bool across = fillOrigin == FillOrigin::Left || fillOrigin == FillOrigin::Right;
  bool upright = fillOrigin == FillOrigin::Bottom || fillOrigin == FillOrigin::Top;
  // Only an origin on the wrong axis is refused; radial fills and no fill take all four.
  if (fillMethod == FillMethod::Horizontal && upright)
    throw FieldCheck("fillOrigin", "a horizontal fill starts at \"left\" or \"right\"");
  if (fillMethod == FillMethod::Vertical && across)
    throw FieldCheck("fillOrigin", "a vertical fill starts at \"bottom\" or \"top\"");
  // Shape sprites and empty names skip the picture check.
  if (sprite.empty() || IsShapeSprite(sprite)) return;
  // A world without an assets folder (built in memory) has no pictures to check against.
  const std::filesystem::path& root = world().assetsRoot();
  if (root.empty()) return;
  // An empty text from Problem means the sprite passed.
  if (std::string problem = Pictures::Problem(root, sprite); !problem.empty()) throw FieldCheck("sprite", problem);
}

ENGINE_COMPONENT(Image) {
  r.Field("color", &Image::color);
  r.Field("sprite", &Image::sprite);
  r.Field("fillAmount", &Image::fillAmount);
  r.Field("fillMethod", &Image::fillMethod);
  r.Field("fillOrigin", &Image::fillOrigin);
  r.Field("fillClockwise", &Image::fillClockwise);
  r.Field("raycastTarget", &Image::raycastTarget);
  r.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine

/*
 * Works out how many screen pixels one canvas unit takes and, from that, the screen's size in
 * canvas units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

float Canvas::ScaleFactor(const Screen& screen) const {
  // Blending in log space keeps the result symmetric: halfway between ×2 and ×0.5 is ×1.
  float toWidth = std::log(float(screen.width) / std::max(1.0f, referenceResolution.x));
  float toHeight = std::log(float(screen.height) / std::max(1.0f, referenceResolution.y));
  // With a 1920×1080 reference, a 960×1080 screen has ratios 0.5 and 1; at a match of 0.5 the
  // factor is exp(ln(0.5) / 2), about 0.71.
  return std::exp(Lerp(toWidth, toHeight, matchWidthOrHeight));
}

Vec2 Canvas::Size(const Screen& screen) const {
  return Vec2(float(screen.width), float(screen.height)) / ScaleFactor(screen);
}

ENGINE_COMPONENT(Canvas) {
  r.Field("referenceResolution", &Canvas::referenceResolution);
  r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  r.Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine

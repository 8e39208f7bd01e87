#pragma once
// Pictures drawn from a small vector description rather than decoded from a PNG, for shapes
// a game wants crisp at any size (a steering wheel, a dial). The resource is
// assets/resources/<Name>.shape.json:
//
//   {"size": 512,                      the picture's width and height in pixels
//    "layers": [LAYER, ...]}           painted in order, each over the ones before
//
// LAYER: {"color": "#rrggbb" or "#rrggbbaa",
//         "shapes": [SHAPE, ...],      the area painted: the union of the shapes
//         "shade": [bottom, top],      optional: brightness from the bottom edge to the top
//         "stripes": {"count": 12, "depth": 0.12, "within": [SHAPE, ...]},
//                                      optional: darker bands around the centre, only inside
//                                      `within` when given
//         "edge": {"pixels": 3, "depth": 0.35}}
//                                      optional: a darker seam along the area's edge
// SHAPE: {"circle": [x, y, radius]}, {"ring": [x, y, radius, width]},
//        {"segment": [x0, y0, x1, y1, width]} (rounded ends), {"box": [x, y, width, height]}
//
// Coordinates run from -1 to 1 across the picture, y up. The image's colour tints the result.
#include <nlohmann/json.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// Draws the described picture. Throws FieldError naming the key at fault.
Picture DrawPicture(const nlohmann::json& description);

}  // namespace engine

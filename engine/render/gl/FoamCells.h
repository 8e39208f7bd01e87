#pragma once
// Which foam boxes each patch of water lies near, so the water shader measures a pixel's
// distance to those few instead of to every box in view. The boxes' reach (their footprint
// grown by RenderQueue::kFoamReach) is covered by a grid of square cells, at most kMaxCells
// along a side; each cell lists up to kSlots boxes whose reach overlaps it. A cell with more
// is marked kAll, and the shader looks at every box there. Water outside the grid has no
// box within reach.
//
// The grid goes to the GPU as an RGBA8 texture, one texel a cell (the box numbers, kEmpty
// in unused slots), read with texelFetch.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/RenderQueue.h"

namespace engine {

struct FoamCells {
  static constexpr int kMaxCells = 64;
  static constexpr int kSlots = 4;
  static constexpr float kMinCellSize = 1.0f;  // metres
  static constexpr std::uint8_t kEmpty = 255, kAll = 254;

  Vec2 origin{0};  // world x, z of the grid's first corner
  float cellSize = 1;
  int width = 0, height = 0;         // in cells; 0 when there are no boxes
  std::vector<std::uint8_t> texels;  // width * height * kSlots, row by row along z

  void Build(const std::vector<FoamBox>& boxes);
  // The boxes listed for the cell holding a world point (x, z): none outside the grid, and
  // kAll alone when the cell overflowed.
  const std::uint8_t* CellAt(Vec2 p) const;
};

}  // namespace engine

/*
 * Sorts foam boxes into a coarse grid so that a lookup by position gives a short list to measure.
 * Build finds the rectangle that holds the reach of all boxes, fits the cells to it, then writes
 * box numbers into the cells each rectangle touches. CellAt relies on the same origin, cell size
 * and row order, so the two must change together.
 */
#include "engine/render/gl/FoamCells.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A box's reach as a rectangle along the world axes: min x, min z, max x, max z.
Vec4 ReachBounds(const FoamBox& b) {
  const Vec2 across(-b.axis.y, b.axis.x);
  // With axis (0.6, 0.8) and halfSize (5, 1) the half extent is 3.8 by 4.6, before the foam reach
  // is added.
  const Vec2 half = glm::abs(b.axis) * b.halfSize.x + glm::abs(across) * b.halfSize.y + Vec2(RenderQueue::kFoamReach);
  return Vec4(b.centre - half, b.centre + half);
}

}  // namespace

void FoamCells::Build(const std::vector<FoamBox>& boxes) {
  texels.clear();
  width = height = 0;
  if (boxes.empty()) return;
  Vec4 all = ReachBounds(boxes.front());
  for (const FoamBox& b : boxes) {
    const Vec4 r = ReachBounds(b);
    all = Vec4(glm::min(Vec2(all), Vec2(r)), glm::max(Vec2(all.z, all.w), Vec2(r.z, r.w)));
  }
  origin = Vec2(all);
  const Vec2 size = Vec2(all.z, all.w) - origin;
  // A hair over the exact size, so rounding never leaves the far edge uncovered.
  cellSize = std::max(kMinCellSize, std::max(size.x, size.y) / (float(kMaxCells) - 0.01f));
  width = std::clamp(int(std::ceil(size.x / cellSize)), 1, kMaxCells);
  height = std::clamp(int(std::ceil(size.y / cellSize)), 1, kMaxCells);
  texels.assign(size_t(width) * size_t(height) * kSlots, kEmpty);
  // Numbers from kAll (254) up are marks, so only boxes 0 to 253 are listed.
  for (size_t k = 0; k < boxes.size() && k < kAll; ++k) {
    const Vec4 r = ReachBounds(boxes[k]);
    // The clamp puts an edge that falls exactly on the grid's far border into the last cell.
    const int x0 = std::clamp(int(std::floor((r.x - origin.x) / cellSize)), 0, width - 1);
    const int x1 = std::clamp(int(std::floor((r.z - origin.x) / cellSize)), 0, width - 1);
    const int z0 = std::clamp(int(std::floor((r.y - origin.y) / cellSize)), 0, height - 1);
    const int z1 = std::clamp(int(std::floor((r.w - origin.y) / cellSize)), 0, height - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        std::uint8_t* cell = &texels[(size_t(z) * size_t(width) + size_t(x)) * kSlots];
        if (cell[0] == kAll) continue;
        std::uint8_t* free = std::find(cell, cell + kSlots, kEmpty);
        if (free != cell + kSlots) {
          *free = std::uint8_t(k);
        } else {
          // A fifth box replaces the four numbers with the mark, and later boxes then skip the
          // cell.
          std::fill(cell, cell + kSlots, kEmpty);
          cell[0] = kAll;
        }
      }
  }
}

const std::uint8_t* FoamCells::CellAt(Vec2 p) const {
  static const std::uint8_t kNone[kSlots] = {kEmpty, kEmpty, kEmpty, kEmpty};
  const Vec2 at = glm::floor((p - origin) / cellSize);
  // With no boxes width is 0, so every point returns here and texels is not indexed.
  if (at.x < 0 || at.y < 0 || at.x >= float(width) || at.y >= float(height)) return kNone;
  return &texels[(size_t(at.y) * size_t(width) + size_t(at.x)) * kSlots];
}

}  // namespace engine

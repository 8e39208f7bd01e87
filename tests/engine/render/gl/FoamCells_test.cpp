// The foam grid leaves no box out that could foam or shade the water at a point: every box
// within reach of a point is listed in its cell, or the cell says to look at all of them.
#include "engine/render/gl/FoamCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace engine;

namespace {

// The water shader's distance from a point to a box's footprint.
float Distance(const FoamBox& b, Vec2 p) {
  const Vec2 d = p - b.centre;
  const Vec2 q = glm::abs(Vec2(glm::dot(d, b.axis), glm::dot(d, Vec2(-b.axis.y, b.axis.x)))) - b.halfSize;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

FoamBox Box(Vec2 centre, Vec2 half, float degrees) {
  const float a = glm::radians(degrees);
  return {centre, half, {std::cos(a), std::sin(a)}, -2, 3};
}

// Every box nearer than the shader's 3 m to a point must be in the point's cell.
void ExpectNothingLeftOut(const FoamCells& cells, const std::vector<FoamBox>& boxes, Vec2 lo, Vec2 hi) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(lo.x, hi.x), z(lo.y, hi.y);
  int near = 0;
  for (int i = 0; i < 20000; ++i) {
    const Vec2 p(x(random), z(random));
    const std::uint8_t* cell = cells.CellAt(p);
    if (cell[0] == FoamCells::kAll) continue;
    for (size_t k = 0; k < boxes.size(); ++k) {
      if (Distance(boxes[k], p) >= 3.0f) continue;
      ++near;
      ASSERT_NE(std::find(cell, cell + FoamCells::kSlots, std::uint8_t(k)), cell + FoamCells::kSlots)
          << "box " << k << " is " << Distance(boxes[k], p) << " m from (" << p.x << ", " << p.y << ")";
    }
  }
  EXPECT_GT(near, 100) << "the points should land near boxes often";
}

TEST(FoamCells, ListsEveryBoxWithinReachOfEachCell) {
  // A long turned quay, a pier beside it, a small box in the open, and one far away that
  // stretches the grid to coarse cells.
  const std::vector<FoamBox> boxes = {Box({0, 0}, {40, 6}, 20), Box({30, 25}, {3, 15}, 0), Box({-50, 60}, {1, 1}, 45),
                                      Box({300, -200}, {10, 10}, 0)};
  FoamCells cells;
  cells.Build(boxes);
  EXPECT_LE(cells.width, FoamCells::kMaxCells);
  EXPECT_LE(cells.height, FoamCells::kMaxCells);
  ExpectNothingLeftOut(cells, boxes, {-120, -260}, {360, 120});
  ExpectNothingLeftOut(cells, boxes, {-50, -20}, {50, 50});  // denser near the quay
}

TEST(FoamCells, ACrowdedCellLooksAtEveryBox) {
  std::vector<FoamBox> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(Box({float(i), 0}, {0.5f, 0.5f}, 0));
  FoamCells cells;
  cells.Build(boxes);
  EXPECT_EQ(cells.CellAt({2.5f, 0})[0], FoamCells::kAll);
  ExpectNothingLeftOut(cells, boxes, {-10, -10}, {15, 10});
}

TEST(FoamCells, WaterAwayFromEveryBoxHasNone) {
  FoamCells cells;
  cells.Build({});
  EXPECT_EQ(cells.width, 0);
  EXPECT_EQ(cells.CellAt({0, 0})[0], FoamCells::kEmpty);
  cells.Build({Box({0, 0}, {5, 5}, 0)});
  EXPECT_EQ(cells.CellAt({0, 0})[0], 0);
  EXPECT_EQ(cells.CellAt({20, 0})[0], FoamCells::kEmpty);
  EXPECT_EQ(cells.CellAt({0, -20})[0], FoamCells::kEmpty);
}

}  // namespace

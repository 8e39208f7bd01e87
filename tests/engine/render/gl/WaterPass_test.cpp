// The sea's grid as the water pass draws it: each quarter's two arms hold its cells ring
// after ring, and an arm is left out only when none of its calm water can be seen.
#include "engine/render/gl/WaterPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/gl/CameraView.h"

using namespace engine;

namespace {

using Triangle = std::array<std::uint16_t, 3>;

std::vector<Triangle> Triangles(const MeshData& grid, GLsizei first, GLsizei count) {
  std::vector<Triangle> out;
  for (GLsizei i = first; i < first + count; i += 3) {
    Triangle t = {grid.indices[i], grid.indices[i + 1], grid.indices[i + 2]};
    std::sort(t.begin(), t.end());
    out.push_back(t);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// How many rings out from the grid's middle a vertex lies.
int RingOf(const MeshData& grid, std::uint16_t vertex) {
  const Vec3 p = grid.vertices[vertex].position * float(WaterPass::kCells / 2);
  return int(std::lround(std::max(std::abs(p.x), std::abs(p.z))));
}

TEST(RenderWaterPass, EachQuartersArmsHoldItsCellsRingAfterRing) {
  const MeshData grid = WaterPass::Grid();
  ASSERT_EQ(grid.indices.size(), size_t(8 * WaterPass::kQuarter));
  for (int q = 0; q < 4; ++q) {
    std::vector<Triangle> arms;
    for (int arm = 0; arm < 2; ++arm) {
      const GLsizei start = 4 * WaterPass::kQuarter + (2 * q + arm) * WaterPass::kArm;
      std::vector<Triangle> part = Triangles(grid, start, WaterPass::kArm);
      arms.insert(arms.end(), part.begin(), part.end());
      // Ring k of an arm is 2k + 1 triangles, its rings from k on 3k^2 indices in.
      for (int ring = 0; ring < WaterPass::kCells / 2; ++ring)
        for (GLsizei i = start + 3 * ring * ring; i < start + 3 * (ring + 1) * (ring + 1); ++i)
          ASSERT_LE(RingOf(grid, grid.indices[i]), ring + 1) << "quarter " << q << " arm " << arm << " ring " << ring;
    }
    std::sort(arms.begin(), arms.end());
    EXPECT_EQ(arms, Triangles(grid, q * WaterPass::kQuarter, WaterPass::kQuarter)) << "quarter " << q;
  }
}

// Cameras over the sea looking every way, up to steeply down: where an arm is left out,
// each of its calm triangles (flat, as the vertex shader puts it) lies wholly beyond one
// side of the view.
TEST(RenderWaterPass, AnArmIsLeftOutOnlyWhenNoneOfItsCalmWaterIsInView) {
  const MeshData grid = WaterPass::Grid();
  const float extent = 970, height = 0.4f;
  int leftOut = 0;
  for (float eyeHeight : {2.0f, 12.0f, 40.0f})
    for (float pitch : {-2.0f, -20.0f, -60.0f})
      for (float yaw = 0; yaw < 360; yaw += 20) {
        const Vec3 eye(13.3f, eyeHeight, -7.9f);
        const CameraView view = CameraView::Make(
            eye, glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(-pitch), Vec3(1, 0, 0)),
            60, 0.3f, 1000, 16.0f / 9.0f);
        const Vec2 middle = glm::floor(Vec2(eye.x, eye.z) / 2.0f) * 2.0f;
        for (int from : {1, 12, 28, 60})
          for (int q = 0; q < 4; ++q)
            for (int arm = 0; arm < 2; ++arm) {
              if (WaterPass::ArmVisible(view, middle, extent, q, arm, from, height)) continue;
              ++leftOut;
              const GLsizei start = 4 * WaterPass::kQuarter + (2 * q + arm) * WaterPass::kArm;
              for (GLsizei i = start + 3 * from * from; i < start + WaterPass::kArm; i += 3) {
                bool hidden = false;
                for (const Vec4& plane : view.planes) {
                  bool beyond = true;
                  for (int k = 0; k < 3; ++k) {
                    const Vec3 g = grid.vertices[grid.indices[i + k]].position;
                    const Vec2 spread =
                        glm::sign(Vec2(g.x, g.z)) * glm::pow(glm::abs(Vec2(g.x, g.z)), Vec2(3)) * extent;
                    const Vec3 world(middle.x + spread.x, height, middle.y + spread.y);
                    beyond = beyond && glm::dot(Vec3(plane), world) + plane.w < 0;
                  }
                  hidden = hidden || beyond;
                }
                ASSERT_TRUE(hidden) << "yaw " << yaw << " pitch " << pitch << " eye height " << eyeHeight << " quarter "
                                    << q << " arm " << arm << " from ring " << from << " index " << i;
              }
            }
      }
  EXPECT_GT(leftOut, 100);  // the views leave out arms often enough to mean something
}

}  // namespace

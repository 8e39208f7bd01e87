// The built-in shapes: their documented sizes, sound index lists, outward normals and a
// winding that faces outward on the left-handed screen.
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ShapeCase {
  const char* name;
  Vec3 min, max;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class RenderPrimitive : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RenderPrimitive, HasItsSizeAndOutwardFacingTriangles) {
  auto shape = PrimitiveFromName(GetParam().name);
  ASSERT_TRUE(shape);
  MeshData mesh = BuildPrimitive(*shape);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.boundsMin()[axis], GetParam().min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(mesh.boundsMax()[axis], GetParam().max[axis], 1e-4f) << "axis " << axis;
  }
  int faces = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
    const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                     &c = mesh.vertices[mesh.indices[i + 2]];
    Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(cross) < 1e-7f) continue;  // the pinched ring at a pole
    Vec3 normal = a.normal + b.normal + c.normal;
    Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    // Normals point away from the middle (the plane's point up) ...
    if (GetParam().name != std::string("plane")) {
      EXPECT_GT(glm::dot(normal, centroid), 0) << "triangle " << i / 3;
    }
    // ... and, the screen being left-handed, a face seen from outside turns counter-clockwise,
    // so its edge cross product points away from the viewer.
    EXPECT_LT(glm::dot(cross, normal), 0) << "triangle " << i / 3;
    ++faces;
  }
  EXPECT_GT(faces, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RenderPrimitive,
                         ::testing::Values(ShapeCase{"box", Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           ShapeCase{"sphere", Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           ShapeCase{"plane", {-5, 0, -5}, {5, 0, 5}},
                                           ShapeCase{"star", {-0.4755f, -0.4045f, -0.08f}, {0.4755f, 0.5f, 0.08f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPrimitiveNames, UnknownNamesAreNotShapes) {
  EXPECT_EQ(PrimitiveFromName("star"), PrimitiveMesh::Star);
  EXPECT_FALSE(PrimitiveFromName("water"));
  EXPECT_FALSE(PrimitiveFromName("Box"));
}

TEST(RenderPrimitiveGrid, SpansMinusOneToOneAndFitsSixteenBitIndices) {
  MeshData grid = BuildGrid(1000);  // capped
  EXPECT_LE(grid.vertices.size(), 65536u);
  EXPECT_EQ(grid.boundsMin(), Vec3(-1, 0, -1));
  EXPECT_EQ(grid.boundsMax(), Vec3(1, 0, 1));
  MeshData small = BuildGrid(4);
  EXPECT_EQ(small.vertices.size(), 25u);
  EXPECT_EQ(small.indices.size(), 4u * 4u * 6u);
}

}  // namespace

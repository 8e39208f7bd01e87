#pragma once
// The built-in shapes as triangle lists, built on the CPU so they can be checked without a
// GPU. Every face winds counter-clockwise as seen from outside on a screen showing +X to
// the right and +Y up (the world is left-handed), so back faces can be culled.
//   box       unit cube centred on the origin
//   cylinder  radius 0.5, height 2 along Y
//   sphere    radius 0.5
//   capsule   radius 0.5, height 2 along Y (hemispherical ends)
//   plane     10 x 10 in XZ, facing +Y
//   star      a flat five-point star prism in XY, outer radius 0.5, facing -Z and +Z
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/EnumNames.h"

namespace engine {

enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Plane, Star, Count };
template <>
struct EnumNames<PrimitiveMesh> {
  static constexpr std::pair<PrimitiveMesh, std::string_view> kNames[] = {
      {PrimitiveMesh::Box, "box"},         {PrimitiveMesh::Cylinder, "cylinder"}, {PrimitiveMesh::Sphere, "sphere"},
      {PrimitiveMesh::Capsule, "capsule"}, {PrimitiveMesh::Plane, "plane"},       {PrimitiveMesh::Star, "star"}};
};

std::optional<PrimitiveMesh> PrimitiveFromName(std::string_view name);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles

  Vec3 boundsMin() const;
  Vec3 boundsMax() const;
  float boundingRadius() const;  // around the origin
};

MeshData BuildPrimitive(PrimitiveMesh shape);

// A square grid of (cells + 1)^2 points spanning [-1, 1] in XZ, facing +Y: the water surface
// before the shader places and bends it.
MeshData BuildGrid(int cells);

}  // namespace engine

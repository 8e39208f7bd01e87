#pragma once
// The scene as one camera will draw it, gathered on the CPU: which mesh renderers pass the
// camera's layer mask, cull distances and frustum, opaque ones sorted by mesh and colour so
// each mesh becomes one instanced draw, see-through ones far to near; water surfaces and
// the quay boxes the water paints foam around.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace engine {

class World;
class MeshRenderer;
struct CameraView;

// Procedural surface patterns picked from a material's texture name.
enum class SurfacePattern { None = 0, Stripes = 1, Checker = 2, Planks = 3 };
SurfacePattern PatternForTexture(std::string_view textureName);

struct DrawItem {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Mat4 model{1};
  Color color{1};
  SurfacePattern pattern = SurfacePattern::None;
  float distance = 0;  // from the camera
};

struct WaterSurface {
  float height = 0;
  Color color{0.1f, 0.45f, 0.6f, 1};
};

struct FoamBox {
  Vec3 min{0}, max{0};
};

class RenderQueue {
 public:
  static constexpr size_t kMaxFoamBoxes = 32;

  // A material marks water with the float "_Water" = 1 (or the mesh name "water"), and the
  // things water foams around with "_Foam" = 1.
  static bool IsWater(const MeshRenderer& renderer);
  static bool Foams(const MeshRenderer& renderer);

  void Collect(const World& world, const CameraView& view);

  const std::vector<DrawItem>& opaque() const { return opaque_; }            // by mesh, then colour
  const std::vector<DrawItem>& transparent() const { return transparent_; }  // far to near
  const std::vector<WaterSurface>& water() const { return water_; }
  const std::vector<FoamBox>& foam() const { return foam_; }  // nearest first, at most kMaxFoamBoxes
  size_t culled() const { return culled_; }

  // Runs [first, last) of consecutive items sharing a mesh.
  static std::vector<std::pair<size_t, size_t>> Batches(const std::vector<DrawItem>& items);

 private:
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<WaterSurface> water_;
  std::vector<FoamBox> foam_;
  size_t culled_ = 0;
};

}  // namespace engine

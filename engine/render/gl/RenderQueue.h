#pragma once
// The scene as one camera will draw it, gathered on the CPU: which mesh and model renderers
// pass the camera's layer mask, cull distances and frustum, opaque ones grouped by mesh so
// each mesh (a built-in shape or a model part's batch) becomes one instanced draw, the
// groups and the items in them near to far; see-through ones far to near; water surfaces
// and the quays the water paints foam around.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace engine {

class World;
class MeshRenderer;
class Renderer;
struct CameraView;
struct ModelPart;

struct DrawItem {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  const ModelPart* part = nullptr;  // set: this batch of a model part instead of a shape
  std::uint32_t batch = 0;
  Mat4 model{1};
  Color color{1};
  Color paint{0};  // a model's paint colour; alpha 0 keeps the model's own
  SurfacePattern pattern = SurfacePattern::None;
  float glow = 0;      // light of its own, added to what it gets
  float distance = 0;  // from the camera

  // Items with the same key draw in one instanced call.
  std::uint64_t MeshKey() const;
};

struct WaterSurface {
  float height = 0;
  Color color{0.1f, 0.45f, 0.6f, 1};
};

// The footprint of a quay (or hull) on the water: a rectangle turned about Y.
struct FoamBox {
  Vec2 centre{0};             // world x, z
  Vec2 halfSize{0};           // along `axis` and across it
  Vec2 axis{1, 0};            // unit, the footprint's own x direction
  float bottom = 0, top = 0;  // world heights it spans
  bool operator==(const FoamBox&) const = default;
};

class RenderQueue {
 public:
  static constexpr size_t kMaxFoamBoxes = 32;
  // How far from its footprint a box darkens and foams the water (the water shader's 3 m
  // shade): a box whose footprint and that margin are out of view is left out.
  static constexpr float kFoamReach = 3.5f;

  // A material marks water with the float "_Water" = 1, the things water foams around with
  // "_Foam" = 1, and surfaces lit from within with "_Glow" (how much of their own colour
  // they add to the light they get).
  static const MaterialProperty kWater, kFoam, kGlow;
  static bool IsWater(const MeshRenderer& renderer);
  static bool Foams(const Renderer& renderer);

  // Casters are the opaque items within casterReach of the camera, in view or not (they
  // may throw a shadow into it); 0 collects none. With shadowBox (the shadow map's matrix),
  // only those whose bounds reach into the map's box, as the rest would be clipped away, and
  // whose shadow can fall into the view.
  void Collect(const World& world, const CameraView& view, float casterReach = 0, const Mat4* shadowBox = nullptr);

  const std::vector<DrawItem>& opaque() const { return opaque_; }            // by mesh, near to far
  const std::vector<DrawItem>& transparent() const { return transparent_; }  // far to near
  const std::vector<DrawItem>& casters() const { return casters_; }          // by mesh
  const std::vector<WaterSurface>& water() const { return water_; }
  const std::vector<FoamBox>& foam() const { return foam_; }  // in view, nearest first, at most kMaxFoamBoxes
  size_t culled() const { return culled_; }

  // Runs [first, last) of consecutive items sharing a mesh key.
  static std::vector<std::pair<size_t, size_t>> Batches(const std::vector<DrawItem>& items);

 private:
  std::vector<DrawItem> opaque_, transparent_, casters_;
  std::vector<DrawItem> sorted_;                 // the opaque items' next order
  std::vector<std::pair<size_t, size_t>> runs_;  // their meshes' runs
  std::vector<WaterSurface> water_;
  std::vector<FoamBox> foam_;
  size_t culled_ = 0;
  const Mat4* shadowBox_ = nullptr;  // for the Collect running
  bool InShadowBox(const Vec3& centre, float reach) const;
  // Whether the shadow of a caster can fall on anything the camera sees.
  bool ShadowReachesView(const CameraView& view, const Vec3& centre, float reach) const;
  void Add(const Renderer& r, const DrawItem& item, const Vec3& boundsMin, const Vec3& boundsMax, float radius,
           bool blend, const CameraView& view, float casterReach);
};

}  // namespace engine

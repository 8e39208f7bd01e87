/*
 * Sorts what one camera view needs into lists of opaque, see-through and shadow-casting items,
 * water surfaces and foam boxes. Collect empties the lists, walks the mesh and model renderers and
 * passes their items to Add, which culls them and picks their lists. Afterwards Collect orders the
 * lists for drawing and trims the foam. The lists hold one view at a time, so a view has to be
 * drawn before the next Collect.
 */
#include "engine/render/gl/RenderQueue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct MeshBounds {
  Vec3 min, max;
  float radius;
};

// The first call builds every primitive once just to measure it; later calls only index the table,
// so mesh has to be below Count.
const MeshBounds& BoundsOf(PrimitiveMesh mesh) {
  static const auto table = [] {
    std::array<MeshBounds, size_t(PrimitiveMesh::Count)> t{};
    for (size_t i = 0; i < t.size(); ++i) {
      MeshData d = BuildPrimitive(PrimitiveMesh(i));
      t[i] = {d.boundsMin(), d.boundsMax(), d.boundingRadius()};
    }
    return t;
  }();
  return table[size_t(mesh)];
}

// The longest column is the largest stretch along a local axis: scales of 1, 3 and 2 give 3,
// enough for a scaled bounding sphere to cover the shape.
float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Reduces a transformed box to a turned rectangle seen from above and the range of heights its
// corners span.
FoamBox Footprint(const Mat4& model, const Vec3& boundsMin, const Vec3& boundsMax) {
  const MeshBounds b{boundsMin, boundsMax, 0};
  FoamBox out;
  out.bottom = 1e30f;
  out.top = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 takes the largest x, the smallest y and the largest z.
    Vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    float y = (model * Vec4(corner, 1)).y;
    out.bottom = std::min(out.bottom, y);
    out.top = std::max(out.top, y);
  }
  Vec3 centre = Vec3(model * Vec4((b.min + b.max) * 0.5f, 1));
  Vec3 half = (b.max - b.min) * 0.5f;
  Vec2 x = Vec2(model[0].x, model[0].z) * half.x, z = Vec2(model[2].x, model[2].z) * half.z;
  out.centre = {centre.x, centre.z};
  float lx = glm::length(x);
  // When the x edge has no length seen from above, dividing would give no direction, so the
  // world's x axis stands in.
  out.axis = lx > 1e-6f ? x / lx : Vec2(1, 0);
  Vec2 across(-out.axis.y, out.axis.x);
  // Only the part of the z edge across the axis counts. For x = (2, 0) and z = (0, 3) the half
  // sizes are 2 and 3.
  out.halfSize = {lx, std::abs(glm::dot(z, across))};
  return out;
}

// Takes the longer half side off the flat distance to the centre, so a box 10 away with half sides
// 2 and 3 counts as 7. Height plays no part, and the result is negative close to the centre.
float FlatDistance(const FoamBox& box, const Vec3& p) {
  return glm::length(Vec2(p.x, p.z) - box.centre) - std::max(box.halfSize.x, box.halfSize.y);
}

}  // namespace

// Primitives use the keys below Count, and model parts are moved up past them so the two cannot
// meet. The batch sits in the low 16 bits, so it has to stay below 65536 or it would run into the
// part's id.
std::uint64_t DrawItem::MeshKey() const {
  if (!part) return std::uint64_t(mesh);
  return (std::uint64_t(part->id) << 16 | batch) + std::uint64_t(PrimitiveMesh::Count);
}

const MaterialProperty RenderQueue::kWater = MaterialProperty::Register("_Water");
const MaterialProperty RenderQueue::kFoam = MaterialProperty::Register("_Foam");
const MaterialProperty RenderQueue::kGlow = MaterialProperty::Register("_Glow");

bool RenderQueue::IsWater(const MeshRenderer& r) { return r.material.GetFloat(kWater) >= 0.5f; }

bool RenderQueue::Foams(const Renderer& r) { return r.material.GetFloat(kFoam) >= 0.5f; }

void RenderQueue::Add(const Renderer& r, const DrawItem& item, const Vec3& boundsMin, const Vec3& boundsMax,
                      float radius, bool blend, const CameraView& view, float casterReach) {
  const Mat4& model = item.model;
  Vec3 centre = Vec3(model * Vec4((boundsMin + boundsMax) * 0.5f, 1));
  float distance = glm::length(Vec3(model[3]) - view.position);
  float reach = radius * MaxScale(model);
  // Items dropped here cast no shadow either, since this comes before the caster test. The
  // distance is measured to the object's origin, not to the centre of its bounds.
  if (item.color.a <= 0.0f || distance > view.CullDistance(r.gameObject().layer)) {
    ++culled_;
    return;
  }
  DrawItem out = item;
  out.distance = distance;
  bool opaque = out.color.a >= 0.999f && !blend;
  // Tested before the view's own culling, because something outside the picture can still throw
  // its shadow into it. Such an item joins the casters and is also counted as culled below.
  if (opaque && distance - reach < casterReach && InShadowBox(centre, reach) && ShadowReachesView(view, centre, reach))
    casters_.push_back(out);
  if (!view.SphereVisible(centre, reach)) {
    ++culled_;
    return;
  }
  (opaque ? opaque_ : transparent_).push_back(out);
}

bool RenderQueue::InShadowBox(const Vec3& centre, float reach) const {
  if (!shadowBox_) return true;
  // The box's matrix is an orthographic one: a sphere stays a sphere, stretched per axis by
  // the length of the matrix's row.
  const Mat4& m = *shadowBox_;
  const Vec4 c = m * Vec4(centre, 1);
  for (int axis = 0; axis < 3; ++axis) {
    const float stretch = glm::length(Vec3(m[0][axis], m[1][axis], m[2][axis]));
    // The box runs from -1 to 1 on each axis. With a stretch of 0.02 a reach of 5 becomes 0.1, so
    // a centre at 1.08 is still kept.
    if (std::abs(c[axis]) - reach * stretch > 1.0f) return false;
  }
  return true;
}

bool RenderQueue::ShadowReachesView(const CameraView& view, const Vec3& centre, float reach) const {
  if (!shadowBox_) return true;
  // A caster darkens only what lies beyond it along the sun's light: the segment from its
  // centre through the box's whole depth, widened by its radius. Receivers read the map a
  // little off their own place, by their normal (0.12 m) and by the filter's taps (under
  // three texels): four texels more keeps every texel a seen pixel reads.
  const Mat4& m = *shadowBox_;
  const Vec3 depthRow(m[0][2], m[1][2], m[2][2]);
  // The row's length turns world units into box units, so 2 divided by it is the box's width in
  // the world: 0.02 means 100 units, shared among kSize texels.
  const float texel = 2.0f / (glm::length(Vec3(m[0][0], m[1][0], m[2][0])) * float(ShadowMap::kSize));
  // Moving by this vector changes the depth by exactly 2, the whole box: a depth row of length
  // 0.01 gives a vector 200 long.
  const Vec3 along = depthRow * (2.0f / glm::dot(depthRow, depthRow));
  const float widened = reach + 0.12f + 4.0f * texel;
  for (const Vec4& p : view.planes) {
    const float a = glm::dot(Vec3(p), centre) + p.w, b = a + glm::dot(Vec3(p), along);
    // Rejected only when both ends lie outside the same plane, for then the whole segment does. A
    // segment whose ends are outside different planes may still cross the view and is kept.
    if (a < -widened && b < -widened) return false;
  }
  return true;
}

void RenderQueue::Collect(const World& world, const CameraView& view, float casterReach, const Mat4* shadowBox) {
  // Kept as a pointer for the tests Add makes below, so the caller's matrix has to outlive this
  // call.
  shadowBox_ = shadowBox;
  opaque_.clear();
  casters_.clear();
  transparent_.clear();
  water_.clear();
  foam_.clear();
  culled_ = 0;
  for (MeshRenderer* r : world.FindComponents<MeshRenderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    const GameObject& object = r->gameObject();
    if (!view.cullingMask.Contains(object.layer)) continue;
    // A water surface leaves the loop as just a height and a colour; it never becomes a draw item,
    // nor is it tested against the view.
    if (IsWater(*r)) {
      water_.push_back({object.transform.position().y, r->material.color});
      continue;
    }
    PrimitiveMesh mesh = r->mesh;
    const Mat4& model = object.transform.localToWorld();
    const MeshBounds& bounds = BoundsOf(mesh);
    // Taken before any culling, since the water level may not be known until the loop ends; the
    // foam is filtered further down.
    if (Foams(*r)) foam_.push_back(Footprint(model, bounds.min, bounds.max));
    DrawItem item;
    item.mesh = mesh;
    item.model = model;
    item.color = r->material.color;
    item.pattern = r->material.pattern;
    item.glow = r->material.GetFloat(kGlow);
    // The bounding sphere of a shape is around its origin.
    Add(*r, item, Vec3(0), Vec3(0), bounds.radius, false, view, casterReach);
  }
  for (ModelRenderer* r : world.FindComponents<ModelRenderer>()) {
    const ModelPart* part = r->part();
    if (!part || !r->isActiveAndEnabled()) continue;
    const GameObject& object = r->gameObject();
    if (!view.cullingMask.Contains(object.layer)) continue;
    const Mat4& model = object.transform.localToWorld();
    if (Foams(*r)) foam_.push_back(Footprint(model, part->boundsMin, part->boundsMax));
    DrawItem item;
    item.part = part;
    item.model = model;
    item.color = r->material.color;
    item.paint = r->paint;
    item.glow = r->material.GetFloat(kGlow);
    // Each batch is an item of its own, because blending is set per batch: one part can put items
    // in both the opaque and the see-through list.
    for (std::uint32_t b = 0; b < part->batches.size(); ++b) {
      item.batch = b;
      Add(*r, item, part->boundsMin, part->boundsMax, part->radius, part->batches[b].blend, view, casterReach);
    }
  }

  auto colourKey = [](const Color& c) { return std::array<float, 3>{c.r, c.g, c.b}; };
  auto byMeshThenColour = [&](const DrawItem& a, const DrawItem& b) {
    if (a.MeshKey() != b.MeshKey()) return a.MeshKey() < b.MeshKey();
    return colourKey(a.color) < colourKey(b.color);
  };
  // Each mesh's opaque items together (one instanced draw), nearest first, and the meshes by
  // their nearest item: near surfaces fill the depth buffer first, so fewer hidden pixels
  // are shaded.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.MeshKey() != b.MeshKey()) return a.MeshKey() < b.MeshKey();
    return a.distance < b.distance;
  });
  // With keys 4, 4, 7 at distances 9, 12, 3 the runs are (0, 2) and (2, 3); the second is nearer,
  // so the final order is 7, 4, 4.
  runs_.clear();
  for (auto run : Batches(opaque_)) runs_.push_back(run);
  std::stable_sort(runs_.begin(), runs_.end(),
                   [this](const std::pair<size_t, size_t>& a, const std::pair<size_t, size_t>& b) {
                     // The sort above put each run's nearest item first, so comparing first items
                     // is enough.
                     return opaque_[a.first].distance < opaque_[b.first].distance;
                   });
  sorted_.clear();
  for (auto [first, last] : runs_) sorted_.insert(sorted_.end(), opaque_.begin() + first, opaque_.begin() + last);
  // After the swap runs_ still holds positions in the old order, so Batches has to be called again
  // for runs in the new one.
  opaque_.swap(sorted_);
  std::stable_sort(casters_.begin(), casters_.end(), byMeshThenColour);
  // Farthest first, so nearer see-through surfaces blend over those behind them.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // Only boxes reaching through a water surface make foam, and only where the camera sees
  // water within reach of them; the nearest ones win.
  if (!water_.empty()) {
    float level = water_.front().height;
    std::erase_if(foam_, [level, &view](const FoamBox& b) {
      // Half a unit of slack either way: at level 0 a box whose bottom is at 0.4 stays and one at
      // 0.6 goes.
      if (b.bottom > level + 0.5f || b.top < level - 0.5f) return true;
      const Vec3 centre(b.centre.x, (b.bottom + b.top) * 0.5f, b.centre.y);
      const float reach = glm::length(Vec3(b.halfSize, (b.top - b.bottom) * 0.5f)) + kFoamReach;
      return !view.SphereVisible(centre, reach);
    });
  } else {
    foam_.clear();
  }
  std::stable_sort(foam_.begin(), foam_.end(), [&](const FoamBox& a, const FoamBox& b) {
    return FlatDistance(a, view.position) < FlatDistance(b, view.position);
  });
  // Cuts from the end, so it relies on the sort just before it to drop the farthest boxes.
  if (foam_.size() > kMaxFoamBoxes) foam_.resize(kMaxFoamBoxes);
}

// Joins only neighbours with equal keys, as half-open ranges: keys 5, 5, 2, 5 give (0, 2), (2, 3)
// and (3, 4). One run per mesh therefore needs a list sorted by key; an empty list gives no runs.
std::vector<std::pair<size_t, size_t>> RenderQueue::Batches(const std::vector<DrawItem>& items) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && items[j].MeshKey() == items[i].MeshKey()) ++j;
    runs.push_back({i, j});
    i = j;
  }
  return runs;
}

}  // namespace engine

// What a camera will draw: the filters (enabled, active, layer mask, cull distance,
// frustum), water and foam picked out, batching by mesh and the see-through order.
#include "engine/render/gl/RenderQueue.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A small world with one camera is filled with mesh renderers, gathered into a RenderQueue, and
// the queue's opaque, transparent, water and foam lists are compared with what the scene should
// give. Tests build the scene through Add, adjust the returned renderer or the camera, then call
// Collect, which reads the state of that moment, so changes must come before it. Names turns draw
// items back into object names while keeping their order, so one comparison can check both
// membership and drawing order.
class RenderQueueTest : public ::testing::Test {
 protected:
  RenderQueueTest() {
    GameObject& cam = w.CreateObject("Cam");
    camera = cam.AddComponent<Camera>();
    // Near enough to drop the sphere at z 250, yet well past the one at z 60, which therefore
    // falls to its layer's distance and not to this plane.
    camera->farClip = 200;
  }

  MeshRenderer& Add(const std::string& name, PrimitiveMesh mesh, Vec3 at, Color color = {1, 1, 1, 1}) {
    GameObject& o = w.CreateObject(name);
    o.transform.SetPosition(at);
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material.color = color;
    return *r;
  }

  // Finds an item's object by exact equality of its matrix with the object's transform. Two
  // objects with the same transform would both be listed for one item, so objects expected in a
  // list need placements of their own.
  std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items)
      for (MeshRenderer* r : w.FindComponents<MeshRenderer>())
        if (r->gameObject().transform.localToWorld() == i.model) out.push_back(r->gameObject().name);
    return out;
  }

  RenderQueue Collect() {
    RenderQueue q;
    q.Collect(w, CameraView::From(*camera, w.screen));
    return q;
  }

  World w;
  Camera* camera;
};

TEST_F(RenderQueueTest, KeepsOnlyWhatTheCameraShouldSee) {
  Add("Shown", PrimitiveMesh::Box, {0, 0, 10});
  Add("Off", PrimitiveMesh::Box, {1, 0, 10}).SetEnabled(false);
  GameObject& parent = w.CreateObject("Hidden parent");
  Add("UnderHidden", PrimitiveMesh::Box, {2, 0, 10}).gameObject().SetParent(&parent);
  // The child's own active flag is untouched; it drops out through its parent.
  parent.SetActive(false);
  Add("Behind", PrimitiveMesh::Box, {0, 0, -10});
  Add("Invisible", PrimitiveMesh::Box, {0, 0, 12}, {1, 1, 1, 0});
  Add("OtherLayer", PrimitiveMesh::Box, {-1, 0, 10}).gameObject().layer = 8;
  Add("FarOnLayer9", PrimitiveMesh::Sphere, {0, 0, 60}).gameObject().layer = 9;
  Add("NearOnLayer9", PrimitiveMesh::Sphere, {0, 0, 30}).gameObject().layer = 9;
  Add("BeyondFarClip", PrimitiveMesh::Sphere, {0, 0, 250});
  camera->cullingMask.value &= ~(1u << 8);
  // Lies between the two spheres on layer 9: z 30 is kept and z 60 is dropped, although both are
  // inside the far clip.
  camera->layerCullDistances[9] = 40;

  RenderQueue q = Collect();
  auto names = Names(q.opaque());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NearOnLayer9", "Shown"}));
  // The disabled, hidden and masked-out objects are left out without being counted: 9 objects are
  // 2 kept, 4 culled and 3 skipped.
  EXPECT_EQ(q.culled(), 4u);  // behind, invisible, beyond the layer's distance and the far clip
}

TEST_F(RenderQueueTest, OpaqueItemsBatchByMeshNearFirstAndSeeThroughOnesSortFarToNear) {
  Add("BlueBox", PrimitiveMesh::Box, {2, 0, 10}, {0, 0, 1, 1});
  Add("Sphere", PrimitiveMesh::Sphere, {1, 0, 10});
  Add("RedBox", PrimitiveMesh::Box, {0, 0, 10}, {1, 0, 0, 1});
  Add("Star", PrimitiveMesh::Star, {0, 0, 8});
  Add("Sphere2", PrimitiveMesh::Sphere, {4, 0, 10});
  Add("Box", PrimitiveMesh::Box, {5, 0, 10});
  Add("NearGlass", PrimitiveMesh::Box, {0, 0, 5}, {1, 1, 1, 0.5f});
  Add("FarGlass", PrimitiveMesh::Box, {0, 0, 20}, {1, 1, 1, 0.5f});

  RenderQueue q = Collect();
  ASSERT_EQ(q.opaque().size(), 6u);
  auto batches = RenderQueue::Batches(q.opaque());
  // The star, the boxes and the spheres, by their nearest; within a mesh near to far.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0], (std::pair<size_t, size_t>{0, 1}));
  EXPECT_EQ(batches[1], (std::pair<size_t, size_t>{1, 4}));
  EXPECT_EQ(Names(q.opaque()), (std::vector<std::string>{"Star", "RedBox", "BlueBox", "Box", "Sphere", "Sphere2"}));
  EXPECT_EQ(Names(q.transparent()), (std::vector<std::string>{"FarGlass", "NearGlass"}));
  EXPECT_TRUE(RenderQueue::Batches({}).empty());
}

TEST_F(RenderQueueTest, WaterIsASurfaceAndQuaysThroughItFoam) {
  MeshRenderer& sea = Add("Sea", PrimitiveMesh::Plane, {0, 0.5f, 0}, {0, 0.4f, 0.6f, 1});
  sea.material.SetFloat(RenderQueue::kWater, 1);
  MeshRenderer& quay = Add("Quay", PrimitiveMesh::Box, {10, 0.5f, 30});
  quay.material.SetFloat(RenderQueue::kFoam, 1);
  quay.gameObject().transform.SetLocalScale({2, 3, 8});
  quay.gameObject().transform.SetEulerAngles({0, 90, 0});
  // Foams, but behind the camera: its foam would fall on water out of view.
  Add("QuayBehind", PrimitiveMesh::Box, {0, 0.5f, -20}).material.SetFloat(RenderQueue::kFoam, 1);
  // Its own centre is out of view but its foam reaches water just inside the left edge.
  MeshRenderer& edge = Add("QuayAtTheEdge", PrimitiveMesh::Box, {-33, 0.5f, 30});
  edge.material.SetFloat(RenderQueue::kFoam, 1);
  MeshRenderer& cloud = Add("Cloud", PrimitiveMesh::Box, {0, 10, 30});  // foams, but high above the water
  cloud.material.SetFloat(RenderQueue::kFoam, 1);
  cloud.material.SetFloat(RenderQueue::kGlow, 0.5f);

  RenderQueue q = Collect();
  ASSERT_EQ(q.water().size(), 1u);
  EXPECT_FLOAT_EQ(q.water()[0].height, 0.5f);
  EXPECT_EQ(q.water()[0].color, Color(0, 0.4f, 0.6f, 1));
  EXPECT_EQ(Names(q.opaque()), (std::vector<std::string>{"Cloud", "Quay"}));  // the nearer first
  EXPECT_EQ(q.opaque()[0].glow, 0.5f) << "lit from within";
  ASSERT_EQ(q.foam().size(), 2u);
  EXPECT_NEAR(q.foam()[1].centre.x, -33, 1e-4f);
  const FoamBox& f = q.foam()[0];
  EXPECT_NEAR(f.centre.x, 10, 1e-4f);
  EXPECT_NEAR(f.centre.y, 30, 1e-4f);
  // Turned a quarter about Y: its own x now runs along -Z, sizes stay its own.
  EXPECT_NEAR(std::abs(f.axis.y), 1, 1e-4f);
  EXPECT_NEAR(f.halfSize.x, 1, 1e-4f);
  EXPECT_NEAR(f.halfSize.y, 4, 1e-4f);
  EXPECT_NEAR(f.bottom, -1, 1e-4f);
  EXPECT_NEAR(f.top, 2, 1e-4f);
}

TEST_F(RenderQueueTest, CastersAreThoseWhoseShadowCanFallIntoTheView) {
  // The sun high behind the camera: shadows fall ahead of things and down.
  const CameraView view = CameraView::From(*camera, w.screen);
  const Mat4 shadowBox = ShadowMap::FitToView(view, glm::normalize(Vec3(0, 1, -1)));
  Add("InView", PrimitiveMesh::Box, {0, 0, 10});
  Add("AboveBehind", PrimitiveMesh::Box, {0, 8, -4});   // out of view, its shadow falls into it
  Add("LowBehind", PrimitiveMesh::Box, {0, 0, -10});    // its shadow passes under the view
  Add("BelowAhead", PrimitiveMesh::Box, {0, -25, 20});  // its shadow goes further down
  Add("BeyondReach", PrimitiveMesh::Box, {0, 0, 150});

  RenderQueue q;
  q.Collect(w, view, 90, &shadowBox);
  auto names = Names(q.casters());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"AboveBehind", "InView"}));
  q.Collect(w, view, 90);  // without the box, every opaque thing within reach
  EXPECT_EQ(q.casters().size(), 4u);
}

}  // namespace

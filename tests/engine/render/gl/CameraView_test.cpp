// The camera's view of the left-handed world: what shows on the right, above and behind,
// which faces the rasteriser keeps, and frustum culling.
#include "engine/render/gl/CameraView.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

CameraView LookingAlongZ() { return CameraView::Make({0, 0, 0}, Quat(1, 0, 0, 0), 60, 0.3f, 100, 16.0f / 9.0f); }

TEST(RenderCameraView, PlusXIsOnTheRightAndPlusYIsUp) {
  CameraView v = LookingAlongZ();
  EXPECT_GT(v.Project({1, 0, 5}).x, 0.1f);
  EXPECT_LT(v.Project({-1, 0, 5}).x, -0.1f);
  EXPECT_GT(v.Project({0, 1, 5}).y, 0.1f);
  Vec3 centre = v.Project({0, 0, 5});
  EXPECT_NEAR(centre.x, 0, 1e-5f);
  EXPECT_NEAR(centre.y, 0, 1e-5f);
  // Depth grows away from the camera, from -1 at the near plane to 1 at the far one.
  EXPECT_NEAR(v.Project({0, 0, 0.3f}).z, -1, 1e-4f);
  EXPECT_NEAR(v.Project({0, 0, 100}).z, 1, 1e-4f);
  EXPECT_LT(v.Project({0, 0, 5}).z, v.Project({0, 0, 50}).z);
}

TEST(RenderCameraView, FollowsTheCameraObjectsTurn) {
  World w;
  w.screen = {1000, 500};
  GameObject& o = w.CreateObject("Cam");
  o.transform.SetPosition({0, 2, 0});
  o.transform.SetEulerAngles({0, 90, 0});  // positive yaw turns +Z toward +X
  Camera* cam = o.AddComponent<Camera>();
  cam->fieldOfView = 50;
  CameraView v = CameraView::From(*cam, w.screen);
  EXPECT_NEAR(v.forward.x, 1, 1e-5f);
  EXPECT_NEAR(v.aspect, 2, 1e-5f);
  EXPECT_EQ(v.camera, cam);
  Vec3 ahead = v.Project({10, 2, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-4f);
  // Looking along +X, the right-hand side is -Z.
  EXPECT_GT(v.Project({10, 2, -2}).x, 0.1f);
  EXPECT_TRUE(v.SphereVisible({10, 2, 0}, 0.5f));
  EXPECT_FALSE(v.SphereVisible({-10, 2, 0}, 0.5f));  // behind
  EXPECT_FALSE(v.SphereVisible({10, 40, 0}, 0.5f));  // above the view
  EXPECT_TRUE(v.SphereVisible({10, 8, 0}, 4.0f));    // partly inside
}

// Front faces (normal toward the camera) must come out counter-clockwise on screen, the
// rasteriser's default front, or back-face culling would hide the wrong side.
TEST(RenderCameraView, FacesTowardTheCameraWindCounterClockwiseOnScreen) {
  const Vec3 positions[] = {{0, 0, -5}, {4, 3, -4}, {-6, -2, 1}, {0, 6, 0.5f}};
  for (int shape = 0; shape < int(PrimitiveMesh::Count); ++shape) {
    MeshData mesh = BuildPrimitive(PrimitiveMesh(shape));
    for (const Vec3& eye : positions) {
      Vec3 forward = glm::normalize(-eye);
      Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));  // left-handed: up x forward
      if (glm::length(glm::cross(Vec3(0, 1, 0), forward)) < 1e-3f) right = {1, 0, 0};
      Vec3 up = glm::cross(forward, right);
      Quat rotation = glm::quat_cast(glm::mat3(right, up, forward));
      CameraView v = CameraView::Make(eye, rotation, 60, 0.1f, 100, 1);
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                         &c = mesh.vertices[mesh.indices[i + 2]];
        Vec3 normal = glm::normalize(a.normal + b.normal + c.normal);
        Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        float toward = glm::dot(normal, glm::normalize(eye - centroid));
        Vec2 pa(v.Project(a.position)), pb(v.Project(b.position)), pc(v.Project(c.position));
        float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (std::abs(toward) < 0.2f || std::abs(area) < 1e-6f) continue;  // edge-on or pinched
        EXPECT_EQ(area > 0, toward > 0) << "shape " << shape << " triangle " << i / 3 << " from " << eye.x << ","
                                        << eye.y << "," << eye.z;
      }
    }
  }
}

}  // namespace

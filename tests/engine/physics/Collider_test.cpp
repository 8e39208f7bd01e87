/*
 * Collider settings are checked from the outside, by casting rays into a small world and comparing
 * the distance to the surface with one worked out by hand. A table of shapes covers scale,
 * rotation, center and parenting, with a fresh world for each case. A second test edits a box that
 * physics has already stepped and casts again after the changes. The last one looks up types and
 * fields by name, the way scene data refers to them.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Each shape is measured by where a ray from `from` along `direction` first meets it.
struct ShapeCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  std::function<void(GameObject&)> build;
  Vec3 from;
  Vec3 direction;
  float distance;
};
// GoogleTest finds this through the argument's namespace, so a failure prints the case's name
// instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShapes, WorldScaleAndCenterShapeTheSurface) {
  const ShapeCase& c = GetParam();
  engine::World world;
  auto& physics = world.AddSystem<engine::PhysicsWorld>();
  GameObject& o = world.CreateObject("Shape");
  c.build(o);
  // No frame runs between building and casting, so fields set after AddComponent, such as center
  // and height, must have taken effect by the time of the query.
  auto hit = physics.Raycast(c.from, c.direction);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.distance, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapes,
    ::testing::Values(ShapeCase{"BoxScaledOnOneAxis",
                                [](GameObject& o) {
                                  // Half of the unit box times 4 reaches x = 2, so the ray from 10
                                  // travels 8.
                                  o.transform.SetLocalScale({4, 1, 1});
                                  o.AddComponent<engine::BoxCollider>();
                                },
                                {10, 0, 0},
                                {-1, 0, 0},
                                8},
                      ShapeCase{"BoxCenterFollowsRotationAndScale",
                                [](GameObject& o) {
                                  o.transform.SetLocalScale({2, 2, 2});
                                  o.transform.SetEulerAngles({0, 90, 0});  // local +Z turns to world +X
                                  // The center is scaled and turned with the object: 1 along local
                                  // Z becomes 2 along world X, and the half size of 1 puts the
                                  // near face at x = 3.
                                  o.AddComponent<engine::BoxCollider>()->center = {0, 0, 1};
                                },
                                {10, 0, 0},
                                {-1, 0, 0},
                                10 - 3},
                      ShapeCase{"SphereTakesTheLargestScale",
                                [](GameObject& o) {
                                  // The ray runs along Z, where the scale is 1, yet the radius is
                                  // 0.5 * 3 = 1.5. Scaling each axis by itself would give a
                                  // distance of 9.5.
                                  o.transform.SetLocalScale({1, 3, 1});
                                  o.AddComponent<engine::SphereCollider>();
                                },
                                {0, 0, -10},
                                {0, 0, 1},
                                10 - 1.5f},
                      ShapeCase{"CapsuleAlongXEnd",
                                [](GameObject& o) {
                                  auto* cap = o.AddComponent<engine::CapsuleCollider>();
                                  cap->direction = engine::Axis::X;
                                  // Height includes the round caps, so the tip lies at x = 2; caps
                                  // added on top of it would reach 2.5.
                                  cap->height = 4;
                                },
                                {10, 0, 0},
                                {-1, 0, 0},
                                8},
                      ShapeCase{"CapsuleAlongXSide",
                                [](GameObject& o) {
                                  auto* cap = o.AddComponent<engine::CapsuleCollider>();
                                  cap->direction = engine::Axis::X;
                                  // The straight part extends 1.5 to each side (half of 4, less
                                  // the 0.5 radius), so a ray at x = 1.5 still meets the full
                                  // radius.
                                  cap->height = 4;
                                },
                                {1.5f, 10, 0},
                                {0, -1, 0},
                                9.5f},
                      ShapeCase{"CapsuleShorterThanItsCapsIsASphere",
                                [](GameObject& o) { o.AddComponent<engine::CapsuleCollider>()->height = 0.2f; },
                                {0, 10, 0},
                                {0, -1, 0},
                                9.5f},
                      ShapeCase{"ChildOfAScaledParent",
                                [](GameObject& o) {
                                  o.transform.SetLocalScale({2, 2, 2});
                                  GameObject& child = o.world().CreateObject("Child", &o);
                                  // y = 1 under a parent scaled by 2 is world y = 2, and the
                                  // child's box is doubled as well, so its top is at 3.
                                  child.transform.SetLocalPosition({0, 1, 0});
                                  child.AddComponent<engine::BoxCollider>();
                                },
                                {0, 10, 0},
                                {0, -1, 0},
                                10 - 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderChanges, SizeLayerAndTriggerEditsReachPhysics) {
  engine::World world;
  auto& physics = world.AddSystem<engine::PhysicsWorld>();
  GameObject& o = world.CreateObject("Box");
  auto* box = o.AddComponent<engine::BoxCollider>();
  world.Frame(0.02);
  // A miss is reported as -1, which no real distance can equal.
  auto distance = [&](engine::LayerMask mask = engine::LayerMask::Everything()) {
    auto hit = physics.Raycast({0, 0, -10}, {0, 0, 1}, 100, mask);
    return hit ? hit->distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 9.5f, 0.01f);
  box->size = {4, 4, 4};
  // Writing a field does not move the object, so this call is what announces the edit. The near
  // face goes from z = -0.5 to -2, and the distance from 9.5 to 8.
  box->SettingsChanged();
  EXPECT_NEAR(distance(), 8, 0.01f);
  o.layer = 5;
  box->SettingsChanged();
  // Both masks are tried: a stale layer would still answer to 0, and a collider lost in the change
  // would miss on 5 as well.
  EXPECT_EQ(distance(engine::LayerMask::Of(0)), -1);
  EXPECT_NEAR(distance(engine::LayerMask::Of(5)), 8, 0.01f);
  box->isTrigger = true;
  box->SettingsChanged();
  // Ray casts skip triggers by default, so a miss shows that the flag arrived.
  EXPECT_EQ(distance(), -1);
  // Moving the object reads them too.
  box->isTrigger = false;
  // SettingsChanged is left out on purpose here. The near face is now at 1 - 2 = -1, which is 9
  // from the ray's start.
  o.transform.SetPosition({0, 0, 1});
  EXPECT_NEAR(distance(engine::LayerMask::Of(5)), 9, 0.01f);
}

TEST(ColliderRegistry, SceneFilesCanNameEveryField) {
  const char* fields[][2] = {
      {"BoxCollider", "isTrigger"},  {"BoxCollider", "center"},        {"BoxCollider", "size"},
      {"SphereCollider", "radius"},  {"SphereCollider", "isTrigger"},  {"CapsuleCollider", "radius"},
      {"CapsuleCollider", "height"}, {"CapsuleCollider", "direction"}, {"Rigidbody", "mass"},
      {"Rigidbody", "drag"},         {"Rigidbody", "angularDrag"},     {"Rigidbody", "isKinematic"},
      {"Rigidbody", "useGravity"},   {"Rigidbody", "centerOfMass"},
  };
  for (auto& [type, field] : fields) {
    const engine::TypeInfo* info = engine::Registry::Get().Find(type);
    // Stops the test on an unknown type, because info is dereferenced just below.
    ASSERT_TRUE(info && info->create) << type;
    EXPECT_TRUE(info->FindField(field)) << type << "." << field;
  }
  EXPECT_TRUE(engine::Registry::Get().Find("Physics")->FindStatic("gravity"));

  engine::World world;
  world.AddSystem<engine::PhysicsWorld>();
  GameObject& o = world.CreateObject("ByName");
  o.AddComponent("SphereCollider");
  EXPECT_TRUE(o.GetComponent("Collider"));  // found by its base name too
}

}  // namespace

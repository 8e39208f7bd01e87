// Shape sweeps, overlaps and move-and-slide for objects moved by hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Quat;
using engine::Vec3;

class ShapeQueries : public ::testing::Test {
 protected:
  BoxCollider& Box(const char* name, Vec3 position, Vec3 size, bool trigger = false, int layer = 0) {
    GameObject& o = world.CreateObject(name);
    o.transform.SetPosition(position);
    o.layer = layer;
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return *box;
  }
  // A hull moved by hand: a body that the simulation may not move, with one solid box.
  BoxCollider& Hull(Vec3 position) {
    BoxCollider& box = Box("Hull", position, {2, 2, 4});
    auto* body = box.gameObject().AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->freezePosition = {true, true, true};
    body->freezeRotation = {true, true, true};
    return box;
  }

  engine::World world;
  engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();
  const Quat kIdentity{1, 0, 0, 0};
};

TEST_F(ShapeQueries, SweepStopsAtTheFirstSolidAndIgnoresTriggersAndOtherLayers) {
  BoxCollider& hull = Hull({0, 0, 0});
  Box("Gate", {0, 0, 5}, {10, 10, 0.5f}, /*trigger=*/true);
  Box("Glass", {0, 0, 7}, {10, 10, 0.5f}, false, /*layer=*/3);
  Box("Wall", {0, 0, 10}, {10, 10, 1});
  world.Frame(0.02);

  auto hit = Physics::SweepShape(world, hull, kIdentity, {0, 0, 0}, {0, 0, 20}, LayerMask(~(1u << 3)));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name, "Wall");
  // The hull's nose (z + 2) meets the wall's face (z 9.5) after 7.5 of the 20 units.
  EXPECT_NEAR(hit->fraction * 20, 7.5f, 0.05f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  EXPECT_FALSE(Physics::SweepShape(world, hull, kIdentity, {0, 0, 0}, {0, 0, 4}, LayerMask::Everything()));
}

// Static solids that have stood still a while are filed by squares of ground, and sweeps go
// through those instead of the broadphase: the same hit, and of two solids met at the same
// fraction the one with the lower instance id, the older.
TEST_F(ShapeQueries, SweepThroughFiledSolidsFindsTheSameHitAndTakesTheOlderOfTwoAsNear) {
  BoxCollider& hull = Hull({0, 0, 0});
  Box("Left", {-2, 0, 10}, {4, 10, 1});
  Box("Right", {2, 0, 10}, {4, 10, 1});
  Box("Beyond", {0, 0, 30}, {10, 10, 1});
  world.Frame(0.02);
  auto early = Physics::SweepShape(world, hull, kIdentity, {0, 0, 0}, {0, 0, 40}, LayerMask::Everything());
  for (int i = 0; i < 60; ++i) world.Frame(0.02);
  auto filed = Physics::SweepShape(world, hull, kIdentity, {0, 0, 0}, {0, 0, 40}, LayerMask::Everything());
  ASSERT_TRUE(early.has_value());
  ASSERT_TRUE(filed.has_value());
  EXPECT_EQ(filed->collider->gameObject().name, "Left");
  EXPECT_FLOAT_EQ(filed->fraction, early->fraction);
  EXPECT_NEAR(filed->fraction * 40, 7.5f, 0.05f);
  // Past the pair, only the wall beyond.
  auto beyond = Physics::SweepShape(world, hull, kIdentity, {0, 0, 12}, {0, 0, 40}, LayerMask::Everything());
  ASSERT_TRUE(beyond.has_value());
  EXPECT_EQ(beyond->collider->gameObject().name, "Beyond");
}

TEST_F(ShapeQueries, PenetrationsReportTheDepthAndTheWayOut) {
  BoxCollider& hull = Hull({0, 0, 0});
  Box("Wall", {0, 0, 10}, {10, 10, 1});
  world.Frame(0.02);
  // Nose at 9.8 sits 0.3 into the wall's face at 9.5.
  auto inside = Physics::Penetrations(world, hull, {0, 0, 7.8f}, kIdentity, LayerMask::Everything());
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_NEAR(inside[0].depth, 0.3f, 0.02f);
  EXPECT_NEAR(inside[0].normal.z, -1, 1e-3f);
  EXPECT_TRUE(Physics::Penetrations(world, hull, {0, 0, 0}, kIdentity, LayerMask::Everything()).empty());
}

// Once the static solids are filed, overlaps go through them too: the same solids as deep,
// and of two as deep the one with the lower instance id, the older, first.
TEST_F(ShapeQueries, PenetrationsThroughFiledSolidsFindTheSameAndPutTheOlderOfTwoAsDeepFirst) {
  BoxCollider& hull = Hull({0, 0, 0});
  Box("Left", {-1.2f, 0, 0}, {1, 10, 10});
  Box("Right", {1.2f, 0, 0}, {1, 10, 10});
  Box("Far", {0, 0, 40}, {10, 10, 1});
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& p : Physics::Penetrations(world, hull, {0, 0, 0}, kIdentity, LayerMask::Everything()))
      out.push_back(p.collider->gameObject().name + " " + std::to_string(p.depth));
    return out;
  };
  world.Frame(0.02);
  const std::vector<std::string> walked = names();
  for (int i = 0; i < 60; ++i) world.Frame(0.02);
  const std::vector<std::string> filed = names();
  ASSERT_EQ(filed.size(), 2u);
  EXPECT_EQ(filed[0], "Left 0.300000");
  EXPECT_EQ(filed[1], "Right 0.300000");
  EXPECT_EQ(std::multiset<std::string>(walked.begin(), walked.end()),
            std::multiset<std::string>(filed.begin(), filed.end()));
  EXPECT_TRUE(Physics::Penetrations(world, hull, {0, 0, 20}, kIdentity, LayerMask::Everything()).empty());
}

TEST_F(ShapeQueries, MoveAndSlideStopsHeadOnSlidesAlongAndFreesAnOverlap) {
  BoxCollider& hull = Hull({0, 0, 0});
  Box("Wall", {0, 0, 10}, {40, 10, 1});
  world.Frame(0.02);
  const LayerMask all = LayerMask::Everything();

  // Head on: stops short of the face, never inside it, however far it was asked to go.
  auto head = Physics::MoveAndSlide(world, hull, {0, 0, 0}, kIdentity, {0, 0, 50}, all, true);
  EXPECT_TRUE(head.blocked);
  EXPECT_NEAR(head.position.z, 7.5f, 0.05f);
  EXPECT_LE(head.position.z, 7.5f);
  EXPECT_NEAR(head.position.x, 0, 1e-3f);

  // At an angle: what is left of the way runs along the wall.
  auto slide = Physics::MoveAndSlide(world, hull, {0, 0, 6}, kIdentity, {4, 0, 4}, all, true);
  EXPECT_TRUE(slide.blocked);
  EXPECT_NEAR(slide.position.z, 7.5f, 0.05f);
  EXPECT_NEAR(slide.position.x, 4, 0.1f);

  // Started 0.5 inside: pushed out first, sideways only, then moves on.
  auto freed = Physics::MoveAndSlide(world, hull, {0, 0, 8}, kIdentity, {0, 0, 0}, all, true);
  EXPECT_TRUE(freed.pushed);
  EXPECT_FALSE(freed.blocked) << "nothing more in its way";
  EXPECT_LE(freed.position.z, 7.5f);
  EXPECT_GT(freed.position.z, 7.4f);
  EXPECT_EQ(freed.position.y, 0);

  // Open water: the whole way.
  auto open = Physics::MoveAndSlide(world, hull, {0, 0, 0}, kIdentity, {0, 0, -5}, all, true);
  EXPECT_FALSE(open.blocked);
  EXPECT_NEAR(open.position.z, -5, 1e-4f);
}

TEST_F(ShapeQueries, AFrozenBodyIsNeverMovedOrTurnedByTheSimulation) {
  BoxCollider& hull = Hull({0, 0, 0});
  hull.transform().SetPosition({0, 0, 8.6f});  // half a unit into the wall, put there by hand
  Box("Wall", {0, 0, 11}, {40, 10, 1});
  for (int i = 0; i < 30; ++i) world.Frame(0.02);
  EXPECT_NEAR(hull.transform().position().z, 8.6f, 1e-4f);
  EXPECT_NEAR(glm::length(engine::QuatToEuler(hull.transform().rotation())), 0, 1e-3f);
}

}  // namespace

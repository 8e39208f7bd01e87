#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;
using Log = std::vector<std::string>;

// Writes every physics callback it hears as "<call> <other object's name>" into a log that
// outlives it.
struct Recorder : engine::Component {
  Log* out = nullptr;
  engine::Collision last;
  void OnTriggerEntered(Collider& c) override { out->push_back("enter " + c.gameObject().name); }
  void OnTriggerStays(Collider& c) override { out->push_back("stay " + c.gameObject().name); }
  void OnTriggerLeft(Collider& c) override { out->push_back("left " + c.gameObject().name); }
  void OnCollisionEntered(const engine::Collision& c) override {
    out->push_back("hit " + c.gameObject->name);
    last = c;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  GameObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                  GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform.SetPosition(position);
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  Log& Record(GameObject& o) {
    o.AddComponent<Recorder>()->out = &logs[o.name];
    return logs[o.name];
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }

  std::map<std::string, Log> logs;  // declared first: outlives the world's recorders
  engine::World world;
  engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();
};

// Compresses runs of "stay X" so sequences read as enter, stay xN, left.
Log Squash(const Log& calls) {
  Log out;
  int run = 0;
  for (size_t i = 0; i <= calls.size(); ++i) {
    bool stay = i < calls.size() && calls[i].rfind("stay ", 0) == 0;
    if (stay && (run == 0 || calls[i] == calls[i - 1])) {
      ++run;
      continue;
    }
    if (run) out.push_back(calls[i - 1] + " x" + std::to_string(run));
    run = stay ? 1 : 0;
    if (i < calls.size() && !stay) out.push_back(calls[i]);
  }
  return out;
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, BoxMovedThroughTriggerEntersStaysAndLeaves) {
  Log& zone = Record(Box("Zone", {0, 0, 0}, {2, 2, 2}, true));
  GameObject& mover = Box("Mover", {-2.4f, 0, 0}, {1, 1, 1});
  Log& moverLog = Record(mover);
  // Half a unit a frame: inside from x = -1.4 to x = 1.1, six steps.
  for (int i = 0; i < 9; ++i) {
    mover.transform.SetPosition({-2.4f + 0.5f * i, 0, 0});
    Step();
  }
  EXPECT_EQ(Squash(zone), (Log{"enter Mover", "stay Mover x5", "left Mover"}));
  EXPECT_EQ(Squash(moverLog), (Log{"enter Zone", "stay Zone x5", "left Zone"}));
}

TEST_F(PhysicsTest, TwoTriggersSenseEachOtherButSolidsDoNot) {
  Log& a = Record(Box("A", {0, 0, 0}, {1, 1, 1}, true));
  Log& b = Record(Box("B", {0.5f, 0, 0}, {1, 1, 1}, true));
  Log& c = Record(Box("C", {0, 3, 0}, {1, 1, 1}));
  Log& d = Record(Box("D", {0.5f, 3, 0}, {1, 1, 1}));
  Step();
  EXPECT_EQ(a, (Log{"enter B"}));
  EXPECT_EQ(b, (Log{"enter A"}));
  EXPECT_TRUE(c.empty());
  EXPECT_TRUE(d.empty());
}

TEST_F(PhysicsTest, ChildSensorReportsToItsBodyAndNeverToItself) {
  GameObject& ship = Box("Ship", {0, 0, -5}, {1, 1, 2});
  ship.AddComponent<Rigidbody>()->isKinematic = true;
  Log& shipLog = Record(ship);
  GameObject& front = Box("ShipFront", {0, 0, -4}, {0.5f, 0.5f, 0.5f}, true, &ship);  // overlaps the hull
  Log& frontLog = Record(front);
  Log& star = Record(Box("Star", {0, 0, 0}, {1, 1, 1}, true));
  Step();
  EXPECT_TRUE(shipLog.empty());  // the sensor inside the hull is not news
  EXPECT_TRUE(frontLog.empty());

  ship.transform.SetPosition({0, 0, -1.7f});  // the sensor reaches the star, the hull does not
  Step();
  EXPECT_EQ(frontLog, (Log{"enter Star"}));
  EXPECT_EQ(shipLog, (Log{"enter Star"}));
  EXPECT_EQ(star, (Log{"enter ShipFront"}));  // the star can tell which part touched

  ship.transform.SetPosition({0, 0, -0.8f});  // now the hull too
  Step();
  EXPECT_EQ(star, (Log{"enter ShipFront", "enter Ship", "stay ShipFront"}));
  EXPECT_EQ(shipLog, (Log{"enter Star", "enter Star", "stay Star"}));
}

struct FastCase {
  const char* name;
  bool moverIsTrigger;
  bool teleport;
  Log expected;
};
void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

class PhysicsFastMover : public PhysicsTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(PhysicsFastMover, CrossingAThinTriggerInOneStepEntersUnlessTeleported) {
  const FastCase& c = GetParam();
  Log& wall = Record(Box("Wall", {0, 0, 0}, {10, 10, 0.05f}, true));
  GameObject& bullet = world.CreateObject("Bullet");
  bullet.transform.SetPosition({0.3f, 0.2f, -5});
  auto* sphere = bullet.AddComponent<SphereCollider>();
  sphere->radius = 0.1f;
  sphere->isTrigger = c.moverIsTrigger;
  auto* body = bullet.AddComponent<Rigidbody>();
  body->isKinematic = true;
  Step();
  if (c.teleport)
    body->Teleport({0.3f, 0.2f, 5}, engine::Quat(1, 0, 0, 0));
  else
    bullet.transform.SetPosition({0.3f, 0.2f, 5});  // 10 units in one step, 50 times its size
  Step(2);
  EXPECT_EQ(wall, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Movers, PhysicsFastMover,
                         ::testing::Values(FastCase{"Solid", false, false, {"enter Bullet", "left Bullet"}},
                                           FastCase{"Trigger", true, false, {"enter Bullet", "left Bullet"}},
                                           FastCase{"Teleported", false, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Boxes at angles, just apart, just inside, or inside only where the exact shapes' rounded
// edges would not reach: a pair is found exactly when Bullet's test finds one, whether the
// mover is a solid or a trigger. The zone is 2 m across, the mover 1 m; the edge cases turn
// the zone about z and the mover about x, so that only the axis across both edges parts them.
struct AngleCase {
  const char* name;
  Vec3 zoneTurn, moverTurn;  // degrees
  Vec3 moverAt;
  bool meet;
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class PhysicsBoxesAtAngles : public PhysicsTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(PhysicsBoxesAtAngles, MeetExactlyWhenTheirShapesDo) {
  const AngleCase& c = GetParam();
  for (bool moverIsTrigger : {false, true}) {
    const Vec3 at(moverIsTrigger ? 100.0f : 0.0f, 0, 0);  // the two cases far apart
    const std::string mover = moverIsTrigger ? "TriggerMover" : "SolidMover";
    GameObject& zone = Box("Zone" + mover, at, {2, 2, 2}, true);
    zone.transform.SetEulerAngles(c.zoneTurn);
    Log& zoneLog = Record(zone);
    Box(mover, at + c.moverAt, {1, 1, 1}, moverIsTrigger).transform.SetEulerAngles(c.moverTurn);
    Step();
    EXPECT_EQ(zoneLog, c.meet ? Log{"enter " + mover} : Log{}) << mover;
  }
}

const float kEdges = 1.41421f + 0.70711f;  // where the mover's lower edge meets the zone's upper one

INSTANTIATE_TEST_SUITE_P(
    Poses, PhysicsBoxesAtAngles,
    ::testing::Values(AngleCase{"FaceApart", {}, {}, {1.52f, 0, 0}, false},
                      AngleCase{"FaceJustInside", {}, {}, {1.45f, 0, 0}, true},
                      AngleCase{"FaceDeepInside", {}, {}, {1.2f, 0.3f, 0}, true},
                      AngleCase{"CornerTurnedIn", {0, 45, 0}, {0, 0, 0}, {1.3f + 0.5f, 0.2f, 0}, true},
                      AngleCase{"EdgeAcrossEdgeApart", {0, 0, 45}, {45, 0, 0}, {0, kEdges + 0.02f, 0}, false},
                      AngleCase{"EdgeAcrossEdgeRoundedApart", {0, 0, 45}, {45, 0, 0}, {0, kEdges - 0.02f, 0}, false},
                      AngleCase{"EdgeAcrossEdgeDeep", {0, 0, 45}, {45, 0, 0}, {0, kEdges - 0.15f, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A sphere and a box (a star's ring and a ship) just apart, just inside, one inside the
// other, and corner on, where the box's rounded corner keeps it out of a sphere its sharp
// corner would reach into: a pair is found exactly when Bullet's test finds one, with the
// sphere as the trigger or the box. The sphere is 1 m in radius, the box 1 m across.
struct SphereCase {
  const char* name;
  Vec3 boxAt;  // from the sphere's centre
  bool meet;
};
void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.name; }

class PhysicsSphereAndBox : public PhysicsTest, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(PhysicsSphereAndBox, MeetExactlyWhenTheirShapesDo) {
  const SphereCase& c = GetParam();
  for (bool sphereIsTrigger : {true, false}) {
    const Vec3 at(sphereIsTrigger ? 0.0f : 100.0f, 0, 0);  // the two cases far apart
    GameObject& ball = world.CreateObject(sphereIsTrigger ? "Ring" : "Buoy");
    ball.transform.SetPosition(at);
    auto* sphere = ball.AddComponent<SphereCollider>();
    sphere->radius = 1;
    sphere->isTrigger = sphereIsTrigger;
    Log& log = Record(ball);
    Box(sphereIsTrigger ? "Hull" : "Gate", at + c.boxAt, {1, 1, 1}, !sphereIsTrigger);
    Step();
    EXPECT_EQ(log, c.meet ? Log{sphereIsTrigger ? "enter Hull" : "enter Gate"} : Log{}) << ball.name;
  }
}

const float kDiagonal = 0.57735f;  // a unit vector's part along each axis, corner on

INSTANTIATE_TEST_SUITE_P(Poses, PhysicsSphereAndBox,
                         ::testing::Values(SphereCase{"FaceApart", {1.52f, 0, 0}, false},
                                           SphereCase{"FaceJustInside", {1.45f, 0.2f, 0}, true},
                                           SphereCase{"CentreInTheBox", {0.2f, 0, 0.1f}, true},
                                           // The sharp corner 0.99 m from the centre, the rounded one 1.02 m.
                                           SphereCase{"CornerRoundedApart", Vec3(1.856f * kDiagonal), false},
                                           // The sharp corner 0.95 m from the centre, the rounded one 0.98 m.
                                           SphereCase{"CornerRoundedInside", Vec3(1.816f * kDiagonal), true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoneCase {
  const char* name;
  void (*makeGone)(engine::World&, GameObject&);
  Log zoneHears;
  Log moverHears;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class PhysicsColliderGone : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(PhysicsColliderGone, LeavingInsideATriggerSendsLeft) {
  const GoneCase& c = GetParam();
  Log& zone = Record(Box("Zone", {0, 0, 0}, {4, 4, 4}, true));
  GameObject& mover = Box("Mover", {0, 0, 0}, {1, 1, 1});
  Log& moverLog = Record(mover);
  Step();
  c.makeGone(world, mover);
  Step(2);
  EXPECT_EQ(zone, c.zoneHears);
  EXPECT_EQ(moverLog, c.moverHears);
  EXPECT_EQ(physics.colliderCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsColliderGone,
                         ::testing::Values(
                             // The mover's other scripts are still running, so they hear it too.
                             GoneCase{"ColliderDisabled",
                                      [](engine::World&, GameObject& o) {
                                        o.GetComponent<BoxCollider>()->SetEnabled(false);
                                      },
                                      {"enter Mover", "left Mover"},
                                      {"enter Zone", "left Zone"}},
                             GoneCase{"ObjectDeactivated",
                                      [](engine::World&, GameObject& o) { o.SetActive(false); },
                                      {"enter Mover", "left Mover"},
                                      {"enter Zone"}},
                             // Destroying waits for the end of the frame: the object is inside for one more step,
                             // though as it is on its way out its own scripts hear nothing more.
                             GoneCase{"ObjectDestroyed",
                                      [](engine::World& w, GameObject& o) { w.Destroy(o); },
                                      {"enter Mover", "stay Mover", "left Mover"},
                                      {"enter Zone"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A callback that destroys and deactivates what it is told about must not upset the rest.
struct Wrecker : engine::Component {
  void OnTriggerEntered(Collider& c) override {
    c.gameObject().SetActive(false);
    world().Destroy(gameObject());
  }
};

TEST_F(PhysicsTest, CallbacksMayTearDownTheObjectsTheyHearAbout) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone.AddComponent<Wrecker>();
  Log& zoneLog = Record(zone);
  Log& a = Record(Box("A", {0, 0, 0}, {1, 1, 1}));
  Log& b = Record(Box("B", {1, 0, 0}, {1, 1, 1}));
  Step(3);
  EXPECT_EQ(physics.colliderCount(), 1u);  // only B is left
  EXPECT_EQ(world.Find("Zone"), nullptr);
  EXPECT_EQ(a, (Log{}));  // deactivated before its own turn came
  // A left while its "entered" was going out: the rest of those calls are dropped rather
  // than arriving after the "left".
  EXPECT_EQ(zoneLog, (Log{"left A"}));
  EXPECT_EQ(b, (Log{"enter Zone", "left Zone"}));
}

TEST_F(PhysicsTest, LayersThatDoNotCollideIgnoreEachOther) {
  physics.SetLayersCollide(1, 2, false);
  GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone.layer = 1;
  Log& zoneLog = Record(zone);
  GameObject& floor = Box("Floor", {0, -10, 0}, {20, 1, 20});
  floor.layer = 1;
  GameObject& rock = Box("Rock", {0, 0, 0}, {1, 1, 1});
  rock.layer = 2;
  rock.AddComponent<Rigidbody>();
  Step(100);
  EXPECT_TRUE(zoneLog.empty());
  EXPECT_LT(rock.transform.position().y, -12);  // fell through the floor

  physics.SetLayersCollide(1, 2, true);
  rock.GetComponent<Rigidbody>()->Teleport({0, 0, 0}, engine::Quat(1, 0, 0, 0));
  rock.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Step(100);
  EXPECT_EQ(zoneLog.front(), "enter Rock");
  EXPECT_NEAR(rock.transform.position().y, -9, 0.05f);  // resting on the floor's top at -9.5
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, DynamicBodyFallsLandsAndReportsTheContact) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Log& floorLog = Record(floor);
  GameObject& crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  Log& crateLog = Record(crate);
  Rigidbody& body = *crate.AddComponent<Rigidbody>();
  Step(25);  // half a second of free fall
  EXPECT_NEAR(crate.transform.position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.05f);
  EXPECT_TRUE(crateLog.empty());

  Step(100);
  EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.05f);
  EXPECT_EQ(crateLog, (Log{"hit Floor"}));
  EXPECT_EQ(floorLog, (Log{"hit Crate"}));
  EXPECT_GT(crate.GetComponent<Recorder>()->last.relativeVelocity.y, 5);  // the floor comes up at the crate
  EXPECT_GT(crate.GetComponent<Recorder>()->last.normal.y, 0.9f);         // pointing from the floor to the crate
  EXPECT_EQ(crate.GetComponent<Recorder>()->last.thisCollider, crate.GetComponent<BoxCollider>());
}

TEST_F(PhysicsTest, BodyWithoutGravityOrKinematicStaysPut) {
  GameObject& floating = Box("Floating", {0, 5, 0}, {1, 1, 1});
  Rigidbody& floatingBody = *floating.AddComponent<Rigidbody>();
  floatingBody.useGravity = false;
  floatingBody.centerOfMass = {0, 1, 0};  // Bullet's frame sits there; the object must not move
  GameObject& held = Box("Held", {3, 5, 0}, {1, 1, 1});
  Rigidbody& heldBody = *held.AddComponent<Rigidbody>();
  heldBody.isKinematic = true;
  Step(20);
  EXPECT_FLOAT_EQ(floating.transform.position().y, 5);
  EXPECT_FLOAT_EQ(held.transform.position().y, 5);

  heldBody.SetKinematic(false);  // let go
  Step(20);
  EXPECT_LT(held.transform.position().y, 4.5f) << "fell " << 5 - held.transform.position().y;
  heldBody.SetKinematic(true);  // caught again: stops where it is
  float y = held.transform.position().y;
  Step(20);
  EXPECT_FLOAT_EQ(held.transform.position().y, y);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  GameObject& paddle = Box("Paddle", {0, 0, 0}, {1, 1, 1});
  Rigidbody& paddleBody = *paddle.AddComponent<Rigidbody>();
  paddleBody.isKinematic = true;
  GameObject& ball = Box("Ball", {2, 0, 0}, {1, 1, 1});
  ball.AddComponent<Rigidbody>()->useGravity = false;
  Step();
  for (int i = 1; i <= 30; ++i) {
    paddle.transform.SetPosition({0.1f * i, 0, 0});  // 5 units a second
    Step();
  }
  EXPECT_NEAR(paddle.transform.position().x, 3, 1e-5f);  // not moved by the simulation
  EXPECT_NEAR(paddleBody.velocity().x, 5, 0.01f);
  EXPECT_GT(ball.transform.position().x, 3.9f);  // pushed ahead of the paddle
  auto hit = physics.Raycast({-5, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &paddle);
  EXPECT_NEAR(hit->distance, 7.5f, 0.01f);
}

TEST_F(PhysicsTest, RigidbodyAddedLaterTakesOverTheCollidersBelowIt) {
  GameObject& raft = Box("Raft", {0, 5, 0}, {2, 0.2f, 2});
  GameObject& mast = Box("Mast", {0, 6, 0}, {0.2f, 2, 0.2f}, false, &raft);
  Step();
  raft.AddComponent<Rigidbody>();
  Step(25);
  EXPECT_LT(raft.transform.position().y, 4);
  EXPECT_NEAR(mast.transform.position().y - raft.transform.position().y, 1, 1e-3f);
  auto hit = physics.Raycast({5, mast.transform.position().y, 0}, {-1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &mast);  // found through the body's compound
}

// ---------------------------------------------------------------- ray casts

TEST_F(PhysicsTest, RaycastHitsNearestOnMaskedLayersAndSkipsTriggers) {
  GameObject& gate = Box("Gate", {0, 0, 3}, {2, 2, 1}, true);
  gate.layer = 1;
  GameObject& near = Box("Near", {0, 0, 5}, {2, 2, 1});
  near.layer = 1;
  GameObject& far = Box("Far", {0, 0, 10}, {2, 2, 1});
  far.layer = 2;
  GameObject& carried = world.CreateObject("Carrier");
  carried.AddComponent<Rigidbody>()->isKinematic = true;
  Box("Cargo", {0, 0, 20}, {2, 2, 1}, false, &carried).layer = 3;

  struct Case {
    LayerMask mask;
    bool triggers;
    const char* expected;
    float distance;
  };
  const Case cases[] = {
      {LayerMask::Everything(), false, "Near", 4.5f},
      {LayerMask::Everything(), true, "Gate", 2.5f},
      {LayerMask::Of(2), false, "Far", 9.5f},
      {LayerMask::Of(3), false, "Cargo", 19.5f},
  };
  for (const Case& c : cases) {
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2}, 100, c.mask, c.triggers);
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit->collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 0.01f) << c.expected;
    EXPECT_NEAR(hit->point.z, c.distance, 0.01f) << c.expected;
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f) << c.expected;
  }

  auto all = physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Everything(), true);
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.collider->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Gate", "Near", "Far", "Cargo"}));

  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4));  // stops short of Near
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}));    // nothing behind
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}));     // no direction
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask{0}));
  EXPECT_EQ(engine::Physics::Raycast(world, {0, 0, 0}, {0, 0, 1})->collider->gameObject().name, "Near");
}

// A vehicle looking ahead sees past its own colliders, its body's and those below it, to the
// first thing that is not its own; a trigger never counts.
TEST_F(PhysicsTest, RaycastPastSkipsEverythingOnTheObjectAndBelowIt) {
  GameObject& car = Box("Car", {0, 0, 0}, {2, 1, 4});
  car.AddComponent<Rigidbody>()->isKinematic = true;
  Box("Bumper", {0, 0, 3}, {2, 1, 1}, false, &car);
  Box("Zone", {0, 0, 6}, {4, 4, 1}, true);
  Box("Truck", {0, 0, 12}, {2, 2, 2});
  Step();
  auto hit = physics.RaycastPast(car, {0, 0, 0}, {0, 0, 1}, 50, LayerMask::Everything());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Truck");
  EXPECT_NEAR(hit->distance, 11, 0.01f);
  GameObject& other = world.CreateObject("Other");
  EXPECT_EQ(physics.RaycastPast(other, {0, 0, 0}, {0, 0, 1}, 50, LayerMask::Everything())->collider->gameObject().name,
            "Bumper");
  EXPECT_FALSE(physics.RaycastPast(car, {0, 0, 0}, {0, 0, 1}, 10, LayerMask::Everything()));
}

// Boxes and spheres are met where their surface really is, turned or not, also as members
// of a body; a ray starting inside a shape goes on to the next one, as Bullet's own does.
TEST_F(PhysicsTest, RaycastMeetsTheExactSurfaceAndPassesOutOfTheShapeItStartsIn) {
  GameObject& turned = Box("Turned", {0, 0, 10}, {1, 1, 1});
  turned.transform.SetEulerAngles({0, 30, 0});  // its -Z face, turned towards -X, meets the ray
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10 - 0.5f / std::cos(glm::radians(30.0f)), 1e-4f);
  EXPECT_NEAR(glm::length(hit->normal - Vec3(-0.5f, 0, -std::cos(glm::radians(30.0f)))), 0, 1e-4f);

  GameObject& ball = world.CreateObject("Ball");
  ball.transform.SetPosition({3, 0, 5});
  ball.AddComponent<SphereCollider>()->radius = 1;
  hit = physics.Raycast({3, 0.6f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Ball");
  EXPECT_NEAR(hit->distance, 5 - 0.8f, 1e-4f);
  EXPECT_NEAR(glm::length(hit->normal - Vec3(0, 0.6f, -0.8f)), 0, 1e-4f);

  GameObject& hull = world.CreateObject("Hull");
  hull.transform.SetPosition({-3, 0, 0});
  hull.AddComponent<Rigidbody>()->isKinematic = true;
  Box("Deckhouse", {-3, 0, 6}, {2, 2, 2}, false, &hull);
  Box("Room", {-3, 0, 0}, {4, 4, 4});
  Step();
  hit = physics.Raycast({-3, 0, 0}, {0, 0, 1});  // from inside Room
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "Deckhouse");
  EXPECT_NEAR(hit->distance, 5, 1e-4f);
}

TEST_F(PhysicsTest, RaycastSeesObjectsMovedSinceTheLastStep) {
  GameObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
  Step();
  box.transform.SetPosition({0, 0, 8});
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.5f, 0.01f);
}

// Once the static solids have stood still a while, rays go through them by the squares of
// the ground they cross instead of the broadphase: every ray must find exactly what the
// broadphase found before, also through squares' corners, along their edges, straight down,
// from far off and at negative places; a solid moved afterwards is seen where it went.
TEST_F(PhysicsTest, RaysFindTheSameAfterTheStaticSolidsSettle) {
  Box("Quay", {-40, 0, -8}, {60, 2, 10});
  Box("Corner", {15.5f, 0, 15.5f}, {1, 1, 1});
  Box("Edge", {32, 0, 20}, {0.5f, 0.5f, 8});
  Box("Wall", {0, 1, 200}, {900, 8, 4});
  GameObject& turned = Box("Turned", {-20, 0, 30}, {4, 2, 12});
  turned.transform.SetEulerAngles({0, 37, 0});
  GameObject& hull = Box("Hull", {5, 0, -30}, {3, 2, 8});
  hull.AddComponent<Rigidbody>()->useGravity = false;
  Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
  struct Ray {
    Vec3 from, direction;
    float length;
  };
  const std::vector<Ray> rays = {
      {{0, 0, 0}, {1, 0, 1}, 40},
      {{0, 0, 0}, {-1, 0, -0.1f}, 100},
      {{32, 5, 20}, {0, -1, 0}, 10},
      {{32, 0, 0}, {0, 0, 1}, 50},
      {{-20, 10, 30}, {0, -1, 0}, 20},
      {{5, 0, -60}, {0, 0, 1}, 100},
      {{-500, 0, 199}, {1, 0, 0.001f}, 2000},
      {{0, 0, 0}, {-1, 0, 2}, 1e30f},
      {{-3, 0, -3}, {1, 0, 0}, 6},
  };
  auto cast = [&] {
    std::vector<std::string> out;
    for (const Ray& r : rays) {
      auto hit = physics.Raycast(r.from, r.direction, r.length);
      std::string line = hit ? hit->collider->gameObject().name + " " + std::to_string(hit->distance) : "-";
      for (const auto& h : physics.RaycastAll(r.from, r.direction, r.length))
        line += " | " + h.collider->gameObject().name + " " + std::to_string(h.point.x) + " " +
                std::to_string(h.point.z) + " " + std::to_string(h.normal.x);
      out.push_back(line);
    }
    return out;
  };
  Step();
  const std::vector<std::string> walked = cast();
  EXPECT_EQ(walked[2], "Edge 4.750000 | Edge 32.000000 20.000000 0.000000");
  Step(40);
  EXPECT_EQ(cast(), walked);
  turned.transform.SetPosition({-20, 0, 60});
  EXPECT_EQ(physics.Raycast({-20, 10, 60}, {0, -1, 0}, 20)->collider->gameObject().name, "Turned");
  EXPECT_FALSE(physics.Raycast({-20, 10, 30}, {0, -1, 0}, 20));
  Step(40);
  EXPECT_EQ(physics.Raycast({-20, 10, 60}, {0, -1, 0}, 20)->collider->gameObject().name, "Turned");
  EXPECT_FALSE(physics.Raycast({-20, 10, 30}, {0, -1, 0}, 20));
}

// Once the static solids have settled, a moving trigger looks for solids by the squares of
// ground its bounds reach into and through the bodies instead of the broadphase: it must
// enter, stay with and leave each one, a turned one and one squares away among them, exactly
// as it did before.
TEST_F(PhysicsTest, AMovingTriggerMeetsTheSameSolidsOnceTheyHaveSettled) {
  Box("Quay", {-6, 0, 6}, {4, 2, 40});
  Box("Post", {0, 0, 6}, {1, 4, 1}).transform.SetEulerAngles({0, 45, 0});
  Box("Hull", {6, 0, 6}, {3, 2, 8}).AddComponent<Rigidbody>()->useGravity = false;
  Box("Far", {20, 0, 6}, {2, 2, 2});
  GameObject& probe = Box("Probe", {-12, 0, 6}, {2, 2, 2}, true);
  Log& log = Record(probe);
  auto sail = [&] {  // slower than its own thickness a step, so never swept
    log.clear();
    for (int i = 0; i <= 24; ++i) {
      probe.transform.SetPosition({-12 + 1.5f * float(i), 0, 6});
      Step();
    }
    return Squash(log);
  };
  const Log walked = sail();
  EXPECT_EQ(walked, (Log{"enter Quay", "stay Quay x4", "left Quay", "enter Post", "stay Post x2", "left Post",
                         "enter Hull", "stay Hull x2", "left Hull", "enter Far", "stay Far x1", "left Far"}));
  probe.transform.SetPosition({-12, 0, 6});
  physics.Teleported(probe);
  Step(40);
  EXPECT_EQ(sail(), walked);
}

// A collider that moves keeps the triggers on no body near it from step to step: one that
// joins, and one moved by hand onto or off its way, must still be met and left at once.
TEST_F(PhysicsTest, AMoverMeetsTriggersThatJoinOrAreMovedNearIt) {
  GameObject& mover = Box("Mover", {0, 0, 0}, {1, 1, 1});
  Log& log = Record(mover);
  GameObject& zone = Box("Zone", {0, 0, 30}, {2, 2, 2}, true);
  float x = 0;
  auto creep = [&](int steps) {  // a centimetre a step: it keeps what it found near it
    for (int i = 0; i < steps; ++i) {
      x += 0.01f;
      mover.transform.SetPosition({x, 0, 0});
      Step();
    }
  };
  creep(3);
  Box("Gate", {x + 0.5f, 0, 0}, {1, 4, 4}, true);  // joins right on it
  creep(2);
  zone.transform.SetPosition({x, 0, 0.5f});  // moved onto it
  creep(2);
  zone.transform.SetPosition({x, 0, 30});  // and away again
  creep(2);
  EXPECT_EQ(Squash(log), (Log{"enter Gate", "stay Gate x1", "enter Zone", "stay Gate x1", "stay Zone x1",
                              "stay Gate x1", "left Zone", "stay Gate x2"}));
}

// Physics hears of moves from the transforms it watches: a parent moved twice before anything
// reads a pose still carries its child's collider along both times.
TEST_F(PhysicsTest, MovingAParentMovesTheCollidersBelowIt) {
  GameObject& boat = world.CreateObject("Boat");
  GameObject& deck = world.CreateObject("Deck", &boat);
  Box("Crate", {0, 0, 5}, {1, 1, 1}, false, &deck);
  Step();
  boat.transform.SetPosition({0, 0, 2});
  boat.transform.SetPosition({0, 0, 3});
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.5f, 0.01f);
  deck.transform.SetLocalPosition({0, 0, 1});
  Step();
  hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.5f, 0.01f);
}

// A pair nobody listens to stops costing stays, and they come back with a listener.
TEST_F(PhysicsTest, StaysReachAListenerAddedToAQuietPair) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  Box("Rock", {0.5f, 0, 0}, {1, 1, 1});
  Step(5);
  EXPECT_EQ(physics.triggerPairCount(), 1u);
  Log& log = Record(zone);
  Step(3);
  EXPECT_EQ(Squash(log), (Log{"stay Rock x3"})) << "the pair was entered before anyone listened";
}

// A callback that turns on a quiet pair's listener in the middle of a step's calls: the pair's
// stay that step is heard, whether the callback is an entered call before the stays or a stay
// of a pair before it.
TEST_F(PhysicsTest, StaysReachAListenerTurnedOnByACallbackInTheSameStep) {
  struct Adds : engine::Component {
    std::function<void()> then;
    void OnTriggerEntered(Collider&) override { Once(); }
    void OnTriggerStays(Collider&) override { Once(); }
    void Once() {
      if (auto f = std::exchange(then, nullptr)) f();
    }
  };
  GameObject& bell = Box("Bell", {0, 0, -20}, {4, 4, 4}, true);
  Box("Clapper", {0, 0, -20}, {1, 1, 1});
  GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  Box("Rock", {0.5f, 0, 0}, {1, 1, 1});
  GameObject& gate = Box("Gate", {0, 0, 20}, {4, 4, 4}, true);
  GameObject& walker = Box("Walker", {0, 0, 30}, {1, 1, 1});
  Log& log = Record(zone);
  Adds* ringer = bell.AddComponent<Adds>();
  Adds* keeper = gate.AddComponent<Adds>();
  Step();
  Recorder& listener = *zone.GetComponent<Recorder>();
  listener.SetEnabled(false);
  Step(3);  // the zone's pair quiet
  log.clear();

  keeper->then = [&] { listener.SetEnabled(true); };
  walker.transform.SetPosition({0, 0, 20});
  Step();
  EXPECT_EQ(Squash(log), (Log{"stay Rock x1"})) << "turned on by the gate's entered call";

  listener.SetEnabled(false);
  Step(3);  // quiet again, at the epoch the next step lists its stays at
  ringer->then = [&] { listener.SetEnabled(true); };
  Step();
  EXPECT_EQ(Squash(log), (Log{"stay Rock x2"})) << "turned on by the bell's stay";
}

TEST(PhysicsWithoutSystem, CollidersAndQueriesDoNothing) {
  engine::World world;
  GameObject& o = world.CreateObject("Lonely");
  o.AddComponent<BoxCollider>();
  o.AddComponent<Rigidbody>()->SetVelocity({1, 0, 0});
  world.Frame(0.02);
  EXPECT_EQ(o.transform.position(), Vec3(0));
  EXPECT_EQ(o.GetComponent<Rigidbody>()->velocity(), Vec3(1, 0, 0));
  EXPECT_FALSE(engine::Physics::Raycast(world, {0, 0, -5}, {0, 0, 1}));
}

}  // namespace

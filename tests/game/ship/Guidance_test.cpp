// Finding the way: the minimap's icons and heading, the arrow that points at the goal of the
// leg being sailed, and the glowing path that lights its first segment.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/ParkAtPickUp.h"
#include "game/ship/ArrowLookAt.h"
#include "game/ship/MiniMapHandler.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"

using engine::Vec3;
using harbour::MiniMapHandler;
using harbour::StaticVariables;

namespace {

TEST(MiniMapHandler, ShowsWhatIsWithinReachAndTurnsTheShipIcon) {
  engine::World world;
  auto& ship = world.CreateObject("Ship");
  ship.tag = "Vehicle";
  ship.transform.SetPosition({100, 0, 50});
  ship.transform.SetLocalEulerAngles({0, 90, 0});
  auto& base = world.CreateObject("MapBase");
  auto& player = world.CreateObject("PlayerIcon");
  auto& tmpl = world.CreateObject("Icon");
  tmpl.AddComponent<engine::RectTransform>();
  tmpl.SetActive(false);
  auto& map = world.CreateObject("Map");
  auto* handler = map.AddComponent<MiniMapHandler>();
  handler->mg_MapBase = &base;
  handler->mg_PlayerIndicator = &player;
  handler->mg_EnemyIndicator = &tmpl;
  handler->mf_MiniMapDistance = 20;
  handler->mf_MapRadius = 100;
  struct Target {
    Vec3 at;
    bool shown;
  } targets[] = {
      {{100, 0, 70}, true},   // exactly at the edge, due north
      {{110, 0, 50}, true},   // east
      {{100, 1, 70}, false},  // just beyond: the distance includes height
      {{150, 0, 50}, false},  // far
  };
  for (const auto& t : targets) {
    auto& o = world.CreateObject("Target");
    o.transform.SetPosition(t.at);
    handler->_EnemyArray.emplace_back(&o);
  }
  auto& gone = world.CreateObject("Collected");
  handler->_EnemyArray.insert(handler->_EnemyArray.begin(), engine::Ref<engine::GameObject>(&gone));
  world.Destroy(gone);
  world.Frame(0.02);
  world.Frame(0.02);

  // One icon per target, made once; the two within reach in list order, the rest parked.
  ASSERT_EQ(handler->_arrEnemyIndicator.size(), 5u);
  EXPECT_EQ(base.children().size(), 5u);
  auto local = [&](size_t i) { return handler->_arrEnemyIndicator[i]->transform.localPosition(); };
  EXPECT_EQ(local(0), Vec3(0, 1, -0.5f));
  EXPECT_EQ(local(1), Vec3(-0.5f, 0, -0.5f));  // east is drawn by a mirrored map base
  EXPECT_EQ(handler->_arrEnemyIndicator[1]->GetComponent<engine::RectTransform>()->anchoredPosition,
            engine::Vec2(-50, 0));
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(local(i), MiniMapHandler::kParked);
  // Heading east: the icon turns 80 degrees clockwise (its picture leans the last 10).
  EXPECT_NEAR(player.transform.localEulerAngles().z, 280, 0.01f);
}

class LevelGuidance : public ::testing::Test {
 public:
  std::unique_ptr<engine::World> world;
  void Boot(const char* scene, bool transport, int level) {
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("Transport", transport ? 1 : 0);
    engine::PrefStore::SetInt("Passenger", transport ? 0 : 1);
    StaticVariables::my_levelSelected = transport ? level : 0;
    StaticVariables::my_levelSelectedP = transport ? 0 : level;
    harbour::ShipController::shallowWater = false;
    world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    engine::Options options;
    options.headless = true;
    engine::InstallPlatform(*world, options);
    world->StartScene(scene);
    world->Frame(1.0 / 60);
  }
  void TearDown() override {
    world.reset();
    engine::PrefStore::Close();
  }
  // Degrees between where the arrow points and where the goal lies, seen from above.
  float ArrowError(const engine::GameObject& goal) {
    auto& arrow = *world->Find("GuideArrow");
    Vec3 f = arrow.transform.forward();
    Vec3 to = goal.transform.position() - arrow.transform.position();
    float a = std::atan2(f.x, f.z), b = std::atan2(to.x, to.z);
    return std::abs(engine::DeltaAngle(glm::degrees(a), glm::degrees(b)));
  }
};

TEST_F(LevelGuidance, TheArrowPointsAtTheTargetAsTheShipTurns) {
  Boot("Transport", true, 1);
  auto& ship = *world->FindWithTag("Vehicle");
  auto& target = *world->FindWithTag("Target");
  ASSERT_TRUE(target.IsChildOf(*world->Find("TransportLevel1")));
  float worst = 0;
  // A full turn on the spot, 3 degrees a frame, with the camera following.
  for (int i = 0; i < 120; ++i) {
    ship.GetComponent<engine::Rigidbody>()->Teleport(ship.transform.position(),
                                                     engine::AngleAxis(i * 3.0f, engine::kUp));
    world->Frame(1.0 / 60);
    worst = std::max(worst, ArrowError(target));
  }
  EXPECT_LT(worst, 3);
}

TEST_F(LevelGuidance, InPassengerLevelsTheArrowLeadsToThePickUpUntilBoardedThenOn) {
  Boot("Passengers", false, 2);
  auto& pickUp = *world->FindComponent<harbour::ParkAtPickUp>();
  std::vector<engine::GameObject*> targets = world->FindAllWithTag("Target");
  ASSERT_EQ(targets.size(), 2u);
  engine::GameObject& first = *targets[0];
  engine::GameObject& second = *targets[1];
  ASSERT_TRUE(first.IsChildOf(pickUp.gameObject()));
  for (int i = 0; i < 30; ++i) world->Frame(1.0 / 60);
  EXPECT_LT(ArrowError(first), 3);
  pickUp.ShipFront = pickUp.ShipBack = true;
  harbour::ShipController::mSpeed = 0;
  pickUp.ParkCheck();
  for (int i = 0; i < 30; ++i) world->Frame(1.0 / 60);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_LT(ArrowError(second), 3);
}

TEST_F(LevelGuidance, OnlyThePathsFirstSegmentIsLitAtTheStart) {
  Boot("Transport", true, 3);
  auto& route = *world->Find("TransportLevel3/Route");
  ASSERT_GT(route.children().size(), 2u);
  for (engine::GameObject* segment : route.children())
    EXPECT_EQ(segment->activeSelf(), segment->name == "Path1") << segment->name;
}

}  // namespace

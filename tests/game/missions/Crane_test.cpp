// The quay crane of a transport level and the camera switcher, on a tiny scene in memory.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/CraneController.h"
#include "game/missions/GoodsController.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::Vec3;

namespace {

using testing_support::kDt;

// A quay with the crane's hook high above four cargo kinds, the ship alongside with its
// four stowed kinds, the level manager, the count-down and both cameras.
struct Quay : ::testing::Test {
  // Owns all the objects that the pointers below refer to. Being the first member it is destroyed
  // last.
  engine::World world;
  engine::GameObject* ship = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::GameObject* hook = nullptr;
  engine::GameObject* help = nullptr;
  engine::Animator* animator = nullptr;
  CraneController* crane = nullptr;
  GoodsController* goods = nullptr;
  GameTimerHandler* timer = nullptr;
  CameraFollow* follow = nullptr;
  CraneCameraControl* orbit = nullptr;
  // Both lists keep the four kinds in the same order, so one index finds a kind on the quay and
  // its slot aboard.
  std::vector<engine::GameObject*> onCrane, onShip;  // containers, tractors, lizards, grooves
  // Game time from which the loading is measured: set by Begin, and again once the first level's
  // help is closed.
  double started = 0;

  void SetUp() override {
    testing_support::ResetClassFields();
    engine::PrefStore::OpenInMemory();
    // Starts out true so that a test can see the crane clear it.
    ShipController::shallowWater = true;
    testing_support::InstallHeadlessPlatform(world);

    world.CreateObject("GameManager").AddComponent<GameManager>();
    timer = world.CreateObject("Timer").AddComponent<GameTimerHandler>();
    timer->mf_LevelCompleteTimer = 100;

    ship = &world.CreateObject("Ship");
    ship->tag = "Vehicle";
    ship->transform.SetLocalPosition({0, 0, 0});
    body = ship->AddComponent<engine::Rigidbody>();
    // Nothing in this scene carries the ship, so with gravity it would sink once it is let go.
    body->useGravity = false;

    auto& cams = world.CreateObject("Cameras");
    follow = world.CreateObject("ViewCam", &cams).AddComponent<CameraFollow>();
    orbit = world.CreateObject("SwipeCam", &cams).AddComponent<CraneCameraControl>();
    auto* views = world.CreateObject("CamManager").AddComponent<CameViewManager>();
    views->view_Cam = follow;
    views->Swipe_Cam = orbit;

    // Components that act at creation get their scene fields before they are switched on.
    auto& stowed = world.CreateObject("Stowed", ship);
    // Switched off before the component is added, so GoodsController does not act while its four
    // fields are still empty.
    stowed.SetActive(false);
    goods = stowed.AddComponent<GoodsController>();
    for (const char* n : {"ShipContainers", "tractors", "lizards", "grooves"}) {
      onShip.push_back(&world.CreateObject(n, &stowed));
      onShip.back()->transform.SetLocalPosition({0, 1.5f, 2});
    }
    goods->ShipContainers = onShip[0];
    goods->tractors = onShip[1];
    goods->lizards = onShip[2];
    goods->grooves = onShip[3];

    auto& quay = world.CreateObject("CraneRoot");
    // The same holds for the crane: it sleeps until Begin, when all its fields are filled in.
    quay.SetActive(false);
    auto& craneModel = world.CreateObject("Crane", &quay);
    animator = craneModel.AddComponent<engine::Animator>();
    hook = &world.CreateObject("Hook", &craneModel);
    // The parents stand at the origin, so this is also the world position: 20 along x from the
    // ship and 15 high.
    hook->transform.SetLocalPosition({20, 15, 0});
    for (const char* n : {"CraneContainer", "Tractors", "Lizards", "Grooves"}) {
      onCrane.push_back(&world.CreateObject(n, &quay));
      onCrane.back()->transform.SetLocalPosition({20, 1, 0});  // on the quay, under the hook
    }
    help = &world.CreateObject("LoadingHelp", &quay);
    help->SetActive(false);
    crane = quay.AddComponent<CraneController>();
    crane->Crane = &craneModel;
    crane->CraneContainer = onCrane[0];
    crane->Tractors = onCrane[1];
    crane->Lizards = onCrane[2];
    crane->Grooves = onCrane[3];
    crane->Help = help;
    crane->Hook = hook;
    // From height 15 a reach of 13 brings the hook down to 2, just above the cargo at 1. The lift
    // of 8 carries it to 23 for the swing.
    crane->hookReach = 13;
    crane->liftHeight = 8;
  }

  // The level is set before the objects wake, since their components act on it when they are
  // switched on. The clock is read after the first frame.
  void Begin(int level) {
    StaticVariables::my_levelSelected = level;
    world.FindIncludingInactive("Stowed")->SetActive(true);
    world.FindIncludingInactive("CraneRoot")->SetActive(true);
    world.Frame(kDt);
    started = world.time.time;
  }
  void Run(double seconds) { testing_support::Run(world, seconds); }
  // Runs until the ship is let go; the game seconds since Begin, or -1.
  double RunToRelease(double limit) {
    // The frame limit keeps a ship that is never let go from hanging the test; the -1 then fails
    // the comparison with seven seconds.
    for (int i = 0; i < int(limit / kDt) && body->isKinematic; ++i) world.Frame(kDt);
    return body->isKinematic ? -1 : world.time.time - started;
  }
  // The hook's world positions, one a frame, over the given game seconds.
  std::vector<Vec3> Track(double seconds) {
    std::vector<Vec3> path;
    // Rounded, because a plain cast could lose a frame when the division lands just under a whole
    // number.
    for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) {
      world.Frame(kDt);
      path.push_back(hook->transform.position());
    }
    return path;
  }
  // Reads each object's own switch and not that of its parents, as a list that can be compared in
  // one go.
  static std::vector<bool> Shown(const std::vector<engine::GameObject*>& list) {
    std::vector<bool> out;
    for (auto* o : list) out.push_back(o->activeSelf());
    return out;
  }
};

struct LevelCargo {
  int level;
  int kind;  // index into the four kinds, -1 for none
};
// Googletest finds this by name and prints the level for a failing case in place of raw bytes.
void PrintTo(const LevelCargo& c, std::ostream* os) { *os << "level " << c.level; }

// Quay is already a Test, so only the parameter interface is added; TestWithParam would bring in a
// second Test base.
class CraneLevels : public Quay, public ::testing::WithParamInterface<LevelCargo> {};

TEST_P(CraneLevels, LiftsTheLevelsCargoAboardAndReleasesTheShipAfterSevenSeconds) {
  const LevelCargo c = GetParam();
  Begin(c.level);
  // The expected picture: one kind on, or none at all when the index is -1.
  std::vector<bool> none(4, false), kind = none;
  if (c.kind >= 0) kind[c.kind] = true;

  EXPECT_TRUE(body->isKinematic) << "held at the quay";
  EXPECT_FALSE(help->activeSelf());
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(ShipController::shallowWater);
  EXPECT_FALSE(timer->isTimerUpdate) << "the count-down runs during the loading";
  EXPECT_EQ(Shown(onCrane), kind);
  EXPECT_EQ(Shown(onShip), none);
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(orbit->enabled());

  // The hook goes down to the cargo on the quay, up, across only while high, and down.
  float restY = hook->transform.position().y, high = restY + 8;
  // Stops 0.3 seconds short of the release, so the lowered hook and the cargo can be checked while
  // the ship is still held.
  std::vector<Vec3> path = Track(6.7);
  float lowest = restY;
  for (const Vec3& p : path) {
    // Only points still over the quay count towards the lowest, as the hook goes down a second
    // time over the ship.
    if (p.x > 19.99f) lowest = std::min(lowest, p.y);
    if (p.x > 0.01f && p.x < 19.99f) {
      EXPECT_NEAR(p.y, high, 1e-3) << "swings across only when raised";
    }
  }
  EXPECT_NEAR(lowest, restY - 13, 1e-3) << "reached down to the cargo";
  EXPECT_NEAR(path.back().x, 0, 1e-3) << "over the ship";
  // More than 5 below the swing height, so under 18 here.
  EXPECT_LT(path.back().y, high - 5) << "and lowered";
  EXPECT_TRUE(body->isKinematic);
  if (c.kind >= 0) {
    // Cargo and slot have different parents, so world positions are compared. They must meet,
    // because at the release the quay cargo vanishes and the stowed one appears in its place.
    Vec3 d = onCrane[c.kind]->transform.position() - onShip[c.kind]->transform.position();
    EXPECT_LT(glm::length(d), 1e-3) << "set down on its slot before the ship is let go";
  }

  // Counts from Begin, so the 6.7 seconds already tracked are part of the seven.
  double released = RunToRelease(2);
  EXPECT_NEAR(released, 7, kDt + 1e-6);
  EXPECT_EQ(Shown(onCrane), none);
  EXPECT_EQ(Shown(onShip), kind);
  EXPECT_FALSE(follow->enabled());
  EXPECT_TRUE(orbit->enabled());
  EXPECT_FALSE(timer->isTimerUpdate);
  EXPECT_TRUE(GameManager::Instance->IsInvoking("showStarTask"));
}

// Kinds come round again, with level 10 carrying the same as level 2, and level 11 has no cargo
// but takes just as long. Level 1 is left out because it waits for its help page.
INSTANTIATE_TEST_SUITE_P(Cargo, CraneLevels,
                         ::testing::Values(LevelCargo{2, 1}, LevelCargo{3, 2}, LevelCargo{4, 3}, LevelCargo{5, 0},
                                           LevelCargo{10, 1}, LevelCargo{11, -1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(Quay, FirstLevelHoldsEverythingUntilTheHelpIsClosed) {
  Begin(1);
  EXPECT_TRUE(help->activeSelf());
  EXPECT_TRUE(timer->isTimerUpdate);
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(onCrane[0]->activeSelf());
  Vec3 rest = hook->transform.position();
  // Nearly three times the usual loading, so a hidden timer running behind the help would let the
  // ship go.
  Run(20);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(timer->mf_LevelCompleteTimer, 100) << "the count-down stands still";
  EXPECT_EQ(hook->transform.position(), rest);

  crane->CloseHelp();
  // The seven seconds begin when the help closes, not at Begin.
  started = world.time.time;
  EXPECT_FALSE(help->activeSelf());
  EXPECT_TRUE(animator->enabled());
  EXPECT_NEAR(RunToRelease(8), 7, kDt + 1e-6);
  EXPECT_FALSE(timer->isTimerUpdate);
  EXPECT_TRUE(onShip[0]->activeSelf());
}

TEST_F(Quay, HelpPageSwitchingTheCraneOnStartsTheHook) {
  Begin(1);
  float restY = hook->transform.position().y;
  // The second way to start: CloseHelp is not called, so the hook has to take its cue from the
  // animator being on.
  animator->SetEnabled(true);  // what the level's help page does when it closes
  std::vector<Vec3> path = Track(1.5);
  // The middle sample is about 0.75 seconds in, where the hook has covered 6.5 of its 13.
  EXPECT_NEAR(path[path.size() / 2].y, restY - 6.5f, 0.5) << "half way down to the cargo";
}

TEST_F(Quay, PausedGameHoldsTheLoading) {
  Begin(6);
  // Real time goes on during the pause: 3 seconds before it, 10 in it and 4 after make 17, of
  // which 7 are game time.
  double realBegin = world.time.unscaledTime;
  Run(3);
  Vec3 at = hook->transform.position();
  world.time.timeScale = 0;
  Run(10);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(hook->transform.position(), at);
  world.time.timeScale = 1;
  EXPECT_NEAR(RunToRelease(5), 7, kDt + 1e-6) << "seven seconds of game time";
  EXPECT_NEAR(world.time.unscaledTime - realBegin, 17, kDt + 1e-6) << "and the ten paused ones on top";
}

TEST(CameViewManager, ButtonCyclesAndDoorViewsPickExactlyOneCamera) {
  engine::World world;
  auto* follow = world.CreateObject("ViewCam").AddComponent<CameraFollow>();
  auto* orbit = world.CreateObject("SwipeCam").AddComponent<CraneCameraControl>();
  auto* views = world.CreateObject("CamManager").AddComponent<CameViewManager>();
  views->view_Cam = follow;
  views->Swipe_Cam = orbit;
  world.Frame(kDt);
  EXPECT_EQ(CameViewManager::Instance, views);
  views->DoorCloseCam();
  std::vector<bool> followOn;
  for (int i = 0; i < 5; ++i) {
    views->Enable_Camms();
    followOn.push_back(follow->enabled());
    EXPECT_NE(follow->enabled(), orbit->enabled());
  }
  // One round is four presses, three with the follow camera and one with the orbit camera. The
  // fifth starts the next round, so Count is back at 1.
  EXPECT_EQ(followOn, (std::vector<bool>{true, true, true, false, true}));
  EXPECT_EQ(views->Count, 1);

  // With the follow camera's reference emptied, both door calls must still get through.
  views->view_Cam.reset();
  views->DoorCloseCam();
  views->DoorOpenCam();
  EXPECT_FALSE(orbit->enabled()) << "no follow camera: the orbit camera still goes off";
}

}  // namespace

// Level 1 of both modes played through from start to result page on the real scene data.
// The ship is sailed along a route by placing it a little further each frame (a stand-in
// for a player at the wheel), so every trigger, pier, page and count-down is the game's own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/missions/Trig_LC.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using engine::Vec3;
using harbour::GameManager;

namespace {

using testing_support::kDt;

// Each test calls Load, clears the help page that holds its level, then moves the ship with SailTo
// and lets time pass with Run. Checks read the outcome from scene objects, the static flags and
// the preference store.
class LevelPlay : public ::testing::Test {
 protected:
  std::unique_ptr<engine::World> world;
  engine::GameObject* ship = nullptr;

  // The preferences and selected levels are written before StartScene, so the scene starts with
  // them in place. Transport and Passenger are set as opposites, and both "a" and "aa" begin at 1,
  // so a later 2 shows that exactly one mode moved on.
  void Load(const char* scene, bool transport) {
    testing_support::ResetClassFields();
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("Transport", transport ? 1 : 0);
    engine::PrefStore::SetInt("Passenger", transport ? 0 : 1);
    engine::PrefStore::SetInt("a", 1);
    engine::PrefStore::SetInt("aa", 1);
    // A new process: the shared state starts fresh (these survive between levels otherwise).
    harbour::StaticVariables::my_levelSelected = transport ? 1 : 0;
    harbour::StaticVariables::my_levelSelectedP = transport ? 0 : 1;
    world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    testing_support::InstallHeadlessPlatform(*world);
    world->StartScene(scene);
    Run(0.1);
    ship = world->FindWithTag("Vehicle");
    // ASSERT_NE needs a function returning void, so Load leaves the ship in the fixture instead of
    // returning it.
    ASSERT_NE(ship, nullptr);
  }
  void TearDown() override {
    // The world goes first, so its objects are gone before the store they were run with is closed.
    world.reset();
    engine::PrefStore::Close();
  }
  void Run(double seconds) { testing_support::Run(*world, seconds); }
  // A result of 0 from SendMessage fails the check, so a click that nothing handles cannot pass
  // unnoticed.
  void Send(const char* object, const char* op) {
    engine::GameObject* o = world->Find(object);
    ASSERT_NE(o, nullptr) << object;
    EXPECT_GT(o->SendMessage(op), 0) << object << "." << op;
  }
  Vec3 Where(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    // EXPECT rather than ASSERT, because this function returns a value; a missing object is
    // reported and the origin is returned.
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform.position() : Vec3(0);
  }
  // Sails the ship to a point, turned along its way, at `speed` units a second; stops early
  // once something takes the ship (parked, hit, paused) for a while.
  void SailTo(Vec3 target, float speed = 12) {
    target.y = 0;
    // The loop ends on arrival within 0.05 units or after 20000 frames. While timeScale is 0 the
    // step is 0 too, so the frames run on with the ship in place.
    for (int i = 0; i < 20000; ++i) {
      Vec3 at = ship->transform.position();
      Vec3 d = target - at;
      d.y = 0;
      // The height was taken out of d, so only the distance across the water counts and the ship
      // keeps its own y. The 0.05 check below also keeps d / len from dividing by zero.
      float len = glm::length(d);
      if (len < 0.05f) break;
      // The smaller of the two lengths is used, so the last step lands on the target instead of
      // passing it.
      float step = std::min(len, speed * float(kDt) * world->time.timeScale);
      ship->transform.SetPosition(at + d / len * step);
      // Yaw is measured from +z towards +x: d = (0,0,1) gives 0 degrees and d = (1,0,0) gives 90.
      ship->transform.SetEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
      world->Frame(kDt);
    }
  }
  // Every star still to be collected, in the level's order.
  void SailThroughStars() {
    // A name that is not found or not tagged "Ring" is skipped without a failure, so callers must
    // check the outcome themselves.
    for (const char* star : {"Star0", "Star1", "Star2"})
      if (engine::GameObject* o = world->Find(star); o && o->CompareTag("Ring"))  // this level's, not another's
        SailTo(o->transform.position());
  }
  int Cash() { return engine::PrefStore::GetInt("IngameCash"); }
  // A missing object counts as not showing, and so does an active one under an inactive parent.
  bool Showing(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  // Gives an empty string when the object or its Text is missing, so a non-empty result also
  // proves that both exist.
  std::string TextOf(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
};

TEST_F(LevelPlay, PassengerLevelIsWonByBoardingCollectingAndParking) {
  Load("Passengers", false);
  Run(1.5);
  EXPECT_EQ(world->time.timeScale, 0) << "the first passenger level waits on its help page";
  Send("HelpTapArea", "Click");
  Run(0.5);
  EXPECT_EQ(world->time.timeScale, 1);
  EXPECT_TRUE(GameManager::Is_GameStart);

  // Stopping 6 units short on z makes the last leg run straight along +z, so the ship arrives with
  // yaw 0.
  SailTo(Where("PickUpArea") - Vec3(0, 0, 6));
  SailTo(Where("PickUpArea"));
  Run(12);  // the door opens, the passengers walk aboard and vanish, the ship is handed back
  EXPECT_FALSE(Showing("Passenger0")) << "aboard";
  SailThroughStars();
  EXPECT_TRUE(GameManager::AllStarsCollected);
  // Three star names are tried but this level counts two; the other is passed over.
  EXPECT_EQ(TextOf("StarCount"), "2/2");
  // The same straight approach with a longer run-in: 48 units at 12 a second is 4 seconds at
  // normal time scale.
  SailTo(Where("DropArea") - Vec3(0, 0, 48));
  SailTo(Where("DropArea"));
  Run(6);
  EXPECT_TRUE(harbour::StaticVariables::sv_levelComplete);
  EXPECT_TRUE(Showing("LevelComplete"));
  EXPECT_EQ(Cash(), 1500);
  EXPECT_EQ(engine::PrefStore::GetInt("aa"), 2) << "the next passenger level unlocks";
  EXPECT_EQ(engine::PrefStore::GetInt("a"), 1);
  // Keeps the won level running, so a reward given again on later frames would show in the cash.
  Run(5);
  EXPECT_EQ(Cash(), 1500) << "paid once";
}

TEST_F(LevelPlay, TransportLevelIsWonAfterTheCraneLoads) {
  Load("Transport", true);
  EXPECT_TRUE(Showing("CraneHelp"));
  Send("CraneHelpClose", "Click");
  // The load is checked on both sides of its arrival, at 3 and 8 seconds after the help page
  // closes. The other transport tests run 8 seconds at once to start with the cargo aboard.
  Run(3);
  EXPECT_FALSE(Showing("ShipContainers")) << "still on the crane";
  Run(5);
  EXPECT_TRUE(Showing("ShipContainers")) << "loaded aboard";
  SailThroughStars();
  SailTo(Where("DropArea") - Vec3(0, 0, 48));
  SailTo(Where("DropArea"));
  Run(3);
  EXPECT_TRUE(Showing("LevelComplete"));
  EXPECT_EQ(Cash(), 1500);
  EXPECT_EQ(engine::PrefStore::GetInt("a"), 2);
}

TEST_F(LevelPlay, HazardHitOffersAContinueThatPutsTheShipBack) {
  Load("Transport", true);
  Send("CraneHelpClose", "Click");
  Run(8);
  SailTo(Where("StartPoint") + Vec3(0, 0, 50));  // out of the berth first
  SailTo(Where("Tug"));
  Run(0.5);
  EXPECT_TRUE(harbour::Trig_LC::IsHit);
  ASSERT_TRUE(Showing("ContinuePage"));
  EXPECT_NE(TextOf("ContinueReason").find("Do not hit ships and other objects!"), std::string::npos)
      << TextOf("ContinueReason");
  // Read after the hit and before the click, so the difference measures only the move made by the
  // continue.
  float zBefore = ship->transform.position().z;
  Send("ContinueButton", "Click");
  Run(0.5);
  EXPECT_FALSE(Showing("ContinuePage"));
  EXPECT_NEAR(ship->transform.position().z, zBefore - 40, 0.5) << "moved back 40 units toward -z";
  // With the 0.5 seconds above, 3 seconds have passed since the click, beyond the 2 second
  // release.
  Run(2.5);
  EXPECT_FALSE(harbour::ShipController::shallowWater) << "released after 2 s";
  SailThroughStars();
  SailTo(Where("DropArea") - Vec3(0, 0, 48));
  SailTo(Where("DropArea"));
  Run(3);
  EXPECT_TRUE(Showing("LevelComplete"));
}

TEST_F(LevelPlay, TimeOutContinuesWithFiftySecondsAndGivingUpShowsTheFailPage) {
  Load("Transport", true);
  Send("CraneHelpClose", "Click");
  Run(8);
  auto* timer = harbour::GameTimerHandler::Instance();
  ASSERT_NE(timer, nullptr);
  // Writing the remaining time directly brings the time-out within the next 1.5 seconds.
  timer->mf_LevelCompleteTimer = 1;
  Run(1.5);
  ASSERT_TRUE(Showing("ContinuePage"));
  Send("ContinueButton", "Click");
  Run(0.2);
  // About 0.2 of the 50 seconds has already run off, which the 0.5 tolerance covers.
  EXPECT_NEAR(timer->mf_LevelCompleteTimer, 50, 0.5);

  // A second time-out in the same level must offer the page again before the player can give up.
  timer->mf_LevelCompleteTimer = 0.5f;
  Run(1.5);
  ASSERT_TRUE(Showing("ContinuePage"));
  Send("GiveUpButton", "Click");
  Run(0.5);
  EXPECT_TRUE(Showing("LevelFail"));
  EXPECT_TRUE(harbour::StaticVariables::sv_levelFailed);
  EXPECT_FALSE(TextOf("FailReason").empty());
  EXPECT_EQ(Cash(), 0);
}

TEST_F(LevelPlay, ParkingWithoutAllStarsOpensTheContinuePage) {
  Load("Transport", true);
  Send("CraneHelpClose", "Click");
  Run(8);
  SailTo(Where("StartPoint") + Vec3(0, 0, 50));  // out of the berth, clear of the loading quay
  // This route leaves out SailThroughStars, so the ship reaches the drop area with stars still
  // uncollected.
  SailTo(Vec3(Where("DropArea").x, 0, 10));      // east, well clear of the moored boats
  SailTo(Where("DropArea") - Vec3(0, 0, 48));
  SailTo(Where("DropArea"));
  Run(3);
  ASSERT_TRUE(Showing("ContinuePage"));
  EXPECT_NE(TextOf("ContinueReason").find("You did not collect all the stars!"), std::string::npos)
      << TextOf("ContinueReason");
  EXPECT_FALSE(Showing("LevelComplete"));
}

TEST_F(LevelPlay, PauseStopsTheCountDownAndReplayReloadsTheLevel) {
  Load("Transport", true);
  Send("CraneHelpClose", "Click");
  Run(8);
  auto* timer = harbour::GameTimerHandler::Instance();
  // Copied before the pause, to compare after 5 seconds of frames at time scale 0.
  float left = timer->mf_LevelCompleteTimer;
  Send("PauseButton", "Click");
  Run(5);
  EXPECT_EQ(world->time.timeScale, 0);
  EXPECT_TRUE(Showing("Pause"));
  EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, left) << "the count-down stands still";
  Send("PauseReplayButton", "Click");
  Run(0.2);
  // Replay passes through the "Loading" scene, with the level to open next named in sv_LoadScene.
  EXPECT_EQ(world->sceneName(), "Loading");
  EXPECT_EQ(harbour::StaticVariables::sv_LoadScene, "Transport");
  Run(3);
  EXPECT_EQ(world->sceneName(), "Transport");
  // The pause had set the scale to 0; left like that, the reloaded level would stand still.
  EXPECT_EQ(world->time.timeScale, 1);
}

}  // namespace

// Level 1 of both modes as a player meets it, on the real scenes: one level after another in
// one run, passengers walking over the gangway, a ship that stays upright against quays and
// shoals, pause, the reasons the pages give, the clock, the loading bar, parking, adverts.
// Driven by keys and taps; a test only puts the ship somewhere to skip a long voyage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/LevelData.h"
#include "game/missions/BackBorderCheck.h"
#include "game/missions/FrontBorderCheck.h"
#include "game/missions/ShipResponse.h"
#include "game/missions/Trig_LC.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using engine::Vec3;
using harbour::GameManager;
using harbour::ShipController;
using harbour::StaticVariables;

namespace {

using testing_support::kDt;

// The members are public because test bodies hand lambdas a LevelOne reference, and protected
// members could not be reached through that from the derived test class.
class LevelOne : public ::testing::Test {
 public:
  std::unique_ptr<engine::World> world;

  // A fresh process, as far as the game can tell, starting in a level scene.
  void Boot(const char* scene, bool transport) {
    // Settings, preferences, class fields and the chosen mode are all in place before StartScene,
    // so the scene finds them from its first frame.
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("a", 1);
    engine::PrefStore::SetInt("aa", 1);
    testing_support::ResetClassFields();
    // On a second Boot within one test the previous world is destroyed here, so pointers to the
    // old ship or its components end with it.
    world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    testing_support::InstallHeadlessPlatform(*world);
    Choose(transport);
    world->StartScene(scene);
    Run(0.1);
  }
  // What the menu does on the way to level 1 of a mode.
  void Choose(bool transport) {
    // The preferences and the selected levels have to agree, and the mode not chosen gets level 0.
    // Choose(true) gives Transport 1, Passenger 0, my_levelSelected 1 and my_levelSelectedP 0.
    engine::PrefStore::SetInt("Transport", transport ? 1 : 0);
    engine::PrefStore::SetInt("Passenger", transport ? 0 : 1);
    StaticVariables::my_levelSelected = transport ? 1 : 0;
    StaticVariables::my_levelSelectedP = transport ? 0 : 1;
  }
  void TearDown() override {
    // The world goes first, so whatever its objects do while being destroyed still finds the
    // preference store open.
    world.reset();
    engine::PrefStore::Close();
  }
  // Rounds the time to whole frames, so Run(kDt) is exactly one frame. The callback runs after
  // each frame and sees its finished state, which lets a test catch a peak that is gone again by
  // the end.
  void Run(double seconds, const std::function<void()>& eachFrame = {}) {
    for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) {
      world->Frame(kDt);
      if (eachFrame) eachFrame();
    }
  }
  // Runs through the loading screen until the named scene is up (it may be the one playing).
  void RunUntilScene(const char* name) {
    // Waits for the loading screen first, because after a replay the wanted scene has the same
    // name as the one being left and the second loop would end at once.
    for (int i = 0; i < 60 && world->sceneName() != "Loading"; ++i) world->Frame(kDt);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks may fail as a consequence. Both loops have a frame limit, so a load that never comes
    // ends in a failure and not in a hang.
    ASSERT_EQ(world->sceneName(), "Loading");
    for (int i = 0; i < 600 && world->sceneName() != name; ++i) world->Frame(kDt);
    ASSERT_EQ(world->sceneName(), name);
    Run(0.2);
  }
  // Sends the click straight to the named object, without a pointer position. The result must be
  // above zero, so an object on which nothing answers the click fails the test.
  void Tap(const char* object) {
    engine::GameObject* o = world->Find(object);
    ASSERT_NE(o, nullptr) << object;
    EXPECT_GT(o->SendMessage("Click"), 0) << object;
  }
  // The extra frame after the release lets the game take in the key going up before the test looks
  // at anything.
  void Hold(const char* key, double seconds) {
    world->input.QueueKey(key, true);
    Run(seconds);
    world->input.QueueKey(key, false);
    Run(kDt);
  }
  // Looked up anew on each call, since every scene load brings another ship. It can be null, which
  // callers check.
  engine::GameObject* Ship() { return world->FindWithTag("Vehicle"); }
  // Asks for activity in the hierarchy, so an object that is active itself but lies under a hidden
  // page does not count as showing. A missing object does not either.
  bool Showing(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  // Gives an empty string when the object or its Text is missing. A check that some word is absent
  // would then pass by itself, so pair it with a check for a word that must be there.
  std::string TextOf(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  // ASSERT cannot be used in a function that returns a value, so a missing object is reported by
  // EXPECT and the origin is returned.
  Vec3 Where(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform.position() : Vec3(0);
  }
  // The player's first moments: the crane's help closed and the loading watched, or the
  // passenger help tapped away.
  void StartPlaying(bool transport) {
    // Both taps depend on the help being on screen, so the same steps serve a first start and a
    // replay. In cargo mode the eight seconds cover the loading by the crane, during which the
    // ship is held.
    if (transport) {
      if (Showing("CraneHelp")) Tap("CraneHelpClose");
      Run(8);
    } else {
      // The passenger help stops the game about a second into the level, so the tap has to wait
      // until after that.
      Run(1.5);
      if (Showing("HelpTapArea")) Tap("HelpTapArea");
      Run(0.5);
    }
  }
  // How far two seconds of full ahead take the ship.
  float DistanceUnderWay() {
    // Measures the straight line between start and end, not the path sailed. Without a ship it
    // returns 0, which fails the callers' check for more than 5.
    engine::GameObject* ship = Ship();
    if (!ship) return 0;
    Vec3 from = ship->transform.position();
    Hold("1", 2);
    return glm::length(ship->transform.position() - from);
  }
  // Puts the ship at rest somewhere, facing a heading: a stand-in for sailing there.
  void PlaceShip(Vec3 at, float heading) {
    engine::GameObject* ship = Ship();
    ASSERT_NE(ship, nullptr);
    // The speeds are class-wide and would outlast the move: a ship placed after a run at full
    // ahead would sail on from its new place. Both are cleared, as a target left standing would
    // speed it up again.
    ShipController::mSpeed = ShipController::mTargetSpeed = 0;
    if (auto* body = ship->GetComponent<engine::Rigidbody>())
      body->Teleport(at, engine::AngleAxis(heading, engine::kUp));
    Run(0.1);
  }
  // Builds the text expected on the clock, minutes and seconds with two digits each: 125 becomes
  // 02:05.
  static std::string Clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
  }
  // The angle between the ship's own up and the world's, so turning to another heading gives 0.
  // The clamp matters because rounding can push up.y just past 1, where acos gives NaN, and the
  // std::max in the callers would silently drop that.
  static float Tilt(const engine::GameObject& ship) {
    Vec3 up = ship.transform.rotation() * engine::kUp;
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  }
};

// Boots only once. Class fields and preferences then pass from level to level as in a real
// session, and a hold left behind by one level would show as a ship that does not move in the
// next.
TEST_F(LevelOne, EveryWayFromOneLevelToTheNextLeavesTheShipFreeToSail) {
  Boot("Transport", true);
  StartPlaying(true);
  EXPECT_GT(DistanceUnderWay(), 5) << "cargo level 1";

  // A won cargo level, Next, and the menu choosing passenger level 1.
  GameManager::Instance->LevelWin();
  Run(0.5);
  Tap("NextButton");
  RunUntilScene("MenuScene");
  Choose(false);
  // The loading screen goes on to the scene named in this field, so it is set before Loading is
  // loaded.
  StaticVariables::sv_LoadScene = "Passengers";
  world->LoadScene("Loading");
  RunUntilScene("Passengers");
  StartPlaying(false);
  EXPECT_GT(DistanceUnderWay(), 5) << "passenger level after a won cargo level";

  // Failed, then TRY AGAIN.
  GameManager::Instance->LevelFail();
  Run(0.5);
  Tap("FailReplayButton");
  RunUntilScene("Passengers");
  StartPlaying(false);
  EXPECT_GT(DistanceUnderWay(), 5) << "after TRY AGAIN";

  // Won, then REPLAY.
  GameManager::Instance->LevelWin();
  Run(0.5);
  Tap("CompleteReplayButton");
  RunUntilScene("Passengers");
  StartPlaying(false);
  EXPECT_GT(DistanceUnderWay(), 5) << "after REPLAY on the complete page";

  // Paused, then REPLAY; then the cargo level again after all that.
  Tap("PauseButton");
  Run(0.2);
  Tap("PauseReplayButton");
  RunUntilScene("Passengers");
  StartPlaying(false);
  EXPECT_GT(DistanceUnderWay(), 5) << "after REPLAY on the pause page";
  Choose(true);
  StaticVariables::sv_LoadScene = "Transport";
  world->LoadScene("Loading");
  RunUntilScene("Transport");
  StartPlaying(true);
  EXPECT_GT(DistanceUnderWay(), 5) << "cargo level after passenger levels";
}

TEST_F(LevelOne, PassengersWalkOverTheGangwayAboardAndAshoreWhileTheDoorStaysWithTheShip) {
  Boot("Passengers", false);
  StartPlaying(false);
  engine::GameObject* ship = Ship();
  ASSERT_NE(ship, nullptr);
  engine::GameObject* leaf = world->Find("DoorScale");
  ASSERT_NE(leaf, nullptr);
  float doorFarthest = 0;
  // Keeps the greatest distance seen between the door and the ship over all watched frames. A door
  // left behind at a quay, even for a moment, would raise it.
  auto watchDoor = [&] {
    doorFarthest = std::max(doorFarthest, glm::length(leaf->transform.position() - ship->transform.position()));
  };

  // Coast into the pick-up berth from astern at slow ahead.
  Vec3 berth = Where("PickUpArea");
  // Starts 24 units short of the berth along z, facing it. The ship gathers slow way for 2.9 s and
  // coasts the rest, since a pier takes it only at low speed.
  PlaceShip(berth - Vec3(0, 0, 24), 0);
  Hold("2", 2.9);
  Run(6, watchDoor);
  ASSERT_TRUE(ship->GetComponent<engine::Rigidbody>()->isKinematic) << "parked and held at the quay";
  engine::GameObject* boarding = world->FindIncludingInactive("PassengersIn");
  ASSERT_NE(boarding, nullptr);
  // Keeps the passengers in a list of its own, so the checks before and after boarding look at the
  // same objects.
  std::vector<engine::GameObject*> walkers;
  for (engine::GameObject* p : boarding->children()) walkers.push_back(p);
  ASSERT_FALSE(walkers.empty());
  // Seen walking: some still on their way, on the quay or the gangway, a moment before they vanish.
  int seen = 0;
  // Adds 1 for each passenger still active. One is enough, as the others may already be aboard.
  for (engine::GameObject* p : walkers) seen += p->activeSelf();
  EXPECT_GT(seen, 0) << "passengers walking aboard are to be seen";
  Run(6, watchDoor);
  for (engine::GameObject* p : walkers) EXPECT_FALSE(p->activeSelf()) << p->name << " is aboard";
  // A passenger who has vanished still has a position, so the test can check that each ended near
  // the ship and was not switched off on the quay.
  for (engine::GameObject* p : walkers)
    EXPECT_LT(glm::distance(p->transform.position(), ship->transform.position()), 8.0f)
        << p->name << " went in by the door";
  Run(3, watchDoor);
  // The same flag that marks a ship aground is also set while a pier holds it, so false here means
  // that the player has the helm again.
  EXPECT_FALSE(ShipController::shallowWater) << "handed back";
  EXPECT_LT(doorFarthest, 12.0f) << "the door is part of the ship";

  // The destination, with the stars: the passengers come ashore and stay on the pier.
  GameManager::Instance->CheckLevelComplete();
  GameManager::Instance->CheckLevelComplete();
  Vec3 drop = Where("DropArea");
  PlaceShip(drop - Vec3(0, 0, 24), 0);
  Hold("2", 2.9);
  Run(12, watchDoor);
  EXPECT_TRUE(StaticVariables::sv_levelComplete);
  engine::GameObject* arriving = world->FindIncludingInactive("PassengersOut");
  ASSERT_NE(arriving, nullptr);
  ASSERT_TRUE(arriving->activeInHierarchy());
  // The deck lies 1.4 above the origin of the pier object. Heights are compared closely with it,
  // while sideways the passengers may spread up to 4 units.
  Vec3 deck = Where("PDropPier") + Vec3(0, 1.4f, 0);
  // Ten more seconds, so passengers who vanished or sank after landing would be caught.
  Run(10, watchDoor);
  for (engine::GameObject* p : arriving->children()) {
    ASSERT_TRUE(p->activeInHierarchy()) << p->name << " stays on the pier";
    Vec3 at = p->transform.position();
    EXPECT_NEAR(at.y, deck.y, 0.05f) << p->name << " stands on the deck";
    EXPECT_NEAR(at.x, deck.x, 4.0f) << p->name << " is on the pier, not in the water or the ship";
  }
  EXPECT_LT(doorFarthest, 12.0f) << "the door is part of the ship";
}

TEST_F(LevelOne, TheShipStaysUprightAgainstTheQuayAndInTheShallowsAndSaysWhy) {
  Boot("Transport", true);
  StartPlaying(true);
  engine::GameObject* ship = Ship();
  ASSERT_NE(ship, nullptr);
  const auto* hull = ship->GetComponent<engine::Collider>();
  // Takes the mask from the controller, so the depth is measured against the same layers that the
  // controller treats as obstacles.
  const engine::LayerMask solids = ship->GetComponent<ShipController>()->obstacleMask;

  // Hard to starboard into the loading quay at full ahead, and keep pressing.
  float deepest = 0, worstTilt = 0, worstHeight = 0;
  Vec3 last = ship->transform.position();
  // Starts at 1, well above the limit, so the check for stillness cannot pass unless the callback
  // has really measured a step.
  float lastStep = 1;
  world->input.QueueKey("D", true);
  world->input.QueueKey("1", true);
  // The maxima cover all twelve seconds, so a brief push into the quay counts. lastStep is
  // overwritten each frame and in the end holds only the final one, when the ship should have come
  // to rest although the keys are still down.
  Run(12, [&] {
    for (const auto& p :
         engine::Physics::Penetrations(*world, *hull, ship->transform.position(), ship->transform.rotation(), solids))
      deepest = std::max(deepest, p.depth);
    worstTilt = std::max(worstTilt, Tilt(*ship));
    worstHeight = std::max(worstHeight, std::abs(ship->transform.position().y));
    lastStep = glm::length(ship->transform.position() - last);
    last = ship->transform.position();
  });
  EXPECT_LT(deepest, 0.05f) << "never inside the quay";
  EXPECT_LT(lastStep, 0.01f) << "pressed against it: still, no jitter";
  EXPECT_TRUE(ship->GetComponent<ShipController>()->blocked());
  EXPECT_NE(TextOf("StopNoticeText").find("Blocked"), std::string::npos) << TextOf("StopNoticeText");
  // Both keys are let go before the ship is moved, or it would start the next part already turning
  // at full ahead.
  world->input.QueueKey("D", false);
  world->input.QueueKey("1", false);
  Run(0.2);

  // Out in the harbour, full ahead onto the shoal in the north-east.
  Vec3 shoal = Where("ShoalNorthEast");
  // Starts 50 units short of the shoal at heading 0. The height is set to 0, the waterline, and
  // not taken from the shoal object.
  PlaceShip(Vec3(shoal.x, 0, shoal.z - 50), 0);
  world->input.QueueKey("1", true);
  // Goes on with the maxima from the quay, so the two checks at the end of the test cover both
  // encounters.
  Run(8, [&] {
    worstTilt = std::max(worstTilt, Tilt(*ship));
    worstHeight = std::max(worstHeight, std::abs(ship->transform.position().y));
  });
  world->input.QueueKey("1", false);
  Run(1);
  EXPECT_TRUE(ShipController::shallowWater) << "aground";
  EXPECT_NEAR(ShipController::mSpeed, 0, 0.02);
  EXPECT_TRUE(Showing("StopNotice"));
  EXPECT_NE(TextOf("StopNoticeText").find("shallow"), std::string::npos) << TextOf("StopNoticeText");
  const Vec3 aground = ship->transform.position();
  // Going astern has to clear the flag and also move the ship. Checking the distance as well
  // catches a ship that is freed but stays where it is.
  Hold("S", 6);
  EXPECT_FALSE(ShipController::shallowWater) << "reversing frees it";
  EXPECT_GT(glm::length(ship->transform.position() - aground), 5) << "and it backs off";
  EXPECT_LT(worstTilt, 0.5f) << "upright whatever it touched";
  EXPECT_LT(worstHeight, 0.01f) << "afloat at its waterline";
}

TEST_F(LevelOne, PauseWorksTheSameInBothModesByKeyAndButtonNeverOverAPage) {
  for (bool transport : {true, false}) {
    SCOPED_TRACE(transport ? "cargo" : "passengers");
    Boot(transport ? "Transport" : "Passengers", transport);
    StartPlaying(transport);
    for (const char* key : {"Escape", "P"}) {
      // The key is down for a single frame, a short press. Frames go on while timeScale is 0,
      // which is how the later tap on ResumeButton can take effect.
      world->input.QueueKey(key, true);
      Run(kDt);
      world->input.QueueKey(key, false);
      Run(0.1);
      EXPECT_EQ(world->time.timeScale, 0) << key << " pauses";
      EXPECT_TRUE(Showing("Pause"));
      Tap("ResumeButton");
      Run(0.1);
      EXPECT_EQ(world->time.timeScale, 1);
      EXPECT_TRUE(GameManager::Is_GameStart);
    }
    Tap("PauseButton");
    Run(0.1);
    EXPECT_EQ(world->time.timeScale, 0) << "the II button pauses";
    Tap("ResumeButton");
    Run(0.1);
    // The game is running again by now, so a timeScale of 1 after the next Escape means that the
    // key did nothing over the fail page.
    GameManager::Instance->LevelFail();
    Run(0.5);
    world->input.QueueKey("Escape", true);
    Run(kDt);
    world->input.QueueKey("Escape", false);
    Run(0.1);
    EXPECT_EQ(world->time.timeScale, 1) << "nothing pauses over the fail page";
    EXPECT_FALSE(Showing("Pause"));
    EXPECT_FALSE(Showing("PauseButton")) << "the level's buttons step aside for its pages";
  }
}

TEST_F(LevelOne, TheContinueAndFailPagesGiveTheRealReasonOnce) {
  // Each case brings the level to a stop in its own way and names the reason that both pages have
  // to show.
  struct Case {
    const char* name;
    std::function<void(LevelOne&)> stop;
    const char* reason;
  };
  const Case cases[] = {
      {"time-out", [](LevelOne& t) { harbour::GameTimerHandler::Instance()->mf_LevelCompleteTimer = 0.5f; },
       "Sorry! Time-Out"},
      {"hit",
       [](LevelOne& t) {
         // Puts the ship 30 units short of the tug and runs it into her at full ahead, so the hit
         // comes from a real collision.
         t.PlaceShip(t.Where("Tug") - Vec3(0, 0, 30), 0);
         t.Hold("1", 4);
       },
       "Do not hit ships and other objects!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot("Transport", true);
    StartPlaying(true);
    c.stop(*this);
    // Leaves a full second after the half second put on the clock, enough for the time to run out
    // and the page to open.
    Run(1.5);
    ASSERT_TRUE(Showing("ContinuePage"));
    EXPECT_EQ(TextOf("ContinueReason"), c.reason);
    Tap("GiveUpButton");
    Run(1);
    ASSERT_TRUE(Showing("LevelFail"));
    EXPECT_EQ(TextOf("FailReason"), c.reason) << "the same reason, not the missing stars";
    // Looks among inactive objects too, so a second reason line may not even exist hidden in the
    // scene.
    EXPECT_EQ(world->FindIncludingInactive("FailTip"), nullptr) << "and only once";
  }
}

TEST_F(LevelOne, TheLevelOpensWithItsOwnLinesAndTheClockAtItsLimit) {
  Boot("Transport", true);
  // StartPlaying is left out on purpose: the crane's help has to stay open, and after a second the
  // clock must still show the full limit.
  Run(1);
  EXPECT_TRUE(Showing("CraneHelp"));
  EXPECT_EQ(TextOf("TimerText"), Clock(harbour::LevelData::Instance->TimerValue))
      << "the limit shows while the crane's help holds the clock";
  EXPECT_EQ(TextOf("Agent_Text").find("crowd"), std::string::npos) << TextOf("Agent_Text");
  EXPECT_NE(TextOf("Agent_Text").find("cargo"), std::string::npos) << TextOf("Agent_Text");

  Boot("Passengers", false);
  EXPECT_EQ(TextOf("TimerText"), Clock(harbour::LevelData::Instance->TimerValue));
  Run(1.5);
  EXPECT_EQ(world->time.timeScale, 0) << "the help page holds the game";
  EXPECT_FALSE(Showing("DriverPic")) << "no empty bubble for the driver while the game is held";
  Tap("HelpTapArea");
  // The driver answers two seconds into the dialogue, and that time runs only once the tap has
  // released the game.
  Run(2.5);
  EXPECT_TRUE(Showing("DriverPic"));
  EXPECT_NE(TextOf("Driver_Text").find("Boss"), std::string::npos);
}

TEST_F(LevelOne, TheLoadingBarFollowsTheLoadAndTheMinimumTime) {
  Boot("Transport", true);
  StartPlaying(true);
  Tap("PauseButton");
  Run(0.1);
  Tap("PauseReplayButton");
  // RunUntilScene would run past the loading screen, so the test steps to it by hand and then
  // watches the bar frame by frame.
  for (int i = 0; i < 10 && world->sceneName() != "Loading"; ++i) world->Frame(kDt);
  ASSERT_EQ(world->sceneName(), "Loading");
  float lastFill = 0, highest = 0;
  double start = world->time.unscaledTime;
  int steps = 0, rises = 0;
  // The step limit ends the loop if the load never finishes, and the scene check after it then
  // fails.
  while (world->sceneName() == "Loading" && steps++ < 400) {
    world->Frame(kDt);
    // The frame just run may have switched scenes, and then there is no bar left to look up.
    if (world->sceneName() != "Loading") break;
    engine::GameObject* barFill = world->Find("BarFill");
    ASSERT_NE(barFill, nullptr);
    float fill = barFill->GetComponent<engine::Image>()->fillAmount;
    EXPECT_GE(fill + 1e-6f, lastFill) << "the bar never runs back";
    // Counts the frames in which the bar grew. A bar that jumped from empty to full would count
    // once and fail the check for more than 20.
    rises += fill > lastFill;
    lastFill = fill;
    highest = std::max(highest, fill);
    std::string text = TextOf("LoadingText");
    if (!text.empty()) {
      // Reads the number after the first space; atoi stops at the first character that is not a
      // digit, so "Loading 45 %" would give 45.
      int percent = std::atoi(text.c_str() + text.find(' ') + 1);
      EXPECT_LE(percent, 90) << "never past 90 % before the switch";
    }
  }
  EXPECT_EQ(world->sceneName(), "Transport");
  // The small allowance takes up rounding in the summed frame times.
  EXPECT_GE(world->time.unscaledTime - start, 2.0 - 1e-6) << "shown for its minimum time";
  EXPECT_GT(rises, 20) << "the bar moves all along, not in one jump";
  EXPECT_GT(highest, 0.8f);
}

TEST_F(LevelOne, APierTakesTheShipOnlyAtACrawlAndEasesItToRest) {
  Boot("Transport", true);
  StartPlaying(true);
  // Calls the check directly to stand in for the stars, so that the berth can end the level
  // without a voyage to collect them.
  GameManager::Instance->CheckLevelComplete();
  GameManager::Instance->CheckLevelComplete();
  engine::GameObject* ship = Ship();
  Vec3 drop = Where("DropArea");

  // Full ahead through the berth: no parking, and the player is told to slow down.
  PlaceShip(drop - Vec3(0, 0, 60), 0);
  bool toldToSlow = false;
  world->input.QueueKey("1", true);
  // The notice may be gone again by the end of the run, so the flag stays set once the word has
  // been seen.
  Run(7, [&] { toldToSlow = toldToSlow || TextOf("StopNoticeText").find("Slow") != std::string::npos; });
  world->input.QueueKey("1", false);
  EXPECT_FALSE(StaticVariables::sv_levelComplete);
  // PlaceShip had set the speed to 0, so any speed found here was gained on the way through. Being
  // above the parking speed explains why the pier did not take the ship.
  EXPECT_GT(std::abs(ShipController::mSpeed), harbour::ShipController::kParkingSpeed);
  EXPECT_TRUE(toldToSlow);

  // Slowly in: parked, and the way comes off it gently before it is held.
  PlaceShip(drop - Vec3(0, 0, 16), 0);
  Hold("2", 2.9);
  // From the moment the pier takes the ship, the greatest loss of speed in one frame is kept.
  // lastSpeed is updated before that too, so the very first parked frame is compared. A dead stop
  // from 0.5 would give a drop of 0.5, ten times the limit.
  float lastSpeed = ShipController::mSpeed, biggestDrop = 0;
  bool parked = false;
  Run(4, [&] {
    parked = parked || ShipController::shallowWater;
    if (parked) biggestDrop = std::max(biggestDrop, lastSpeed - ShipController::mSpeed);
    lastSpeed = ShipController::mSpeed;
  });
  EXPECT_TRUE(parked);
  EXPECT_LT(biggestDrop, 0.05f) << "eased to rest, not stopped dead";
  EXPECT_TRUE(ship->GetComponent<engine::Rigidbody>()->isKinematic) << "then held at the pier";
  EXPECT_TRUE(StaticVariables::sv_levelComplete);
}

TEST_F(LevelOne, APlayersRunShowsNoAdvertOnPauseOrOnTheWayOut) {
  Boot("Transport", true);
  StartPlaying(true);
  auto* ads = world->GetSystem<engine::AdsService>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->mode(), engine::AdMode::VideosOnly);
  Tap("PauseButton");
  Run(0.5);
  EXPECT_FALSE(ads->showing());
  Tap("PauseReplayButton");
  // Half a second after the tap the replay is on its way, so this looks for an advert while the
  // level is being left.
  Run(0.5);
  EXPECT_FALSE(ads->showing());
}

}  // namespace

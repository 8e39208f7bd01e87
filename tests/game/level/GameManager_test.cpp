// The level manager on a small level scene in memory: set-up per mode, stars, win and
// fail with the unlock rule and the music, the ship reset and the task panel.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/app/Platform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCompletePage.h"
#include "game/level/TimeManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/watchvideo.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::PrefStore;
using engine::Vec3;

namespace {

using testing_support::kDt;

// Three transport and two passenger level roots with start markers, two player ships, the
// pages, the texts and the three music sources; the level manager is made by Make().
struct LevelScene : ::testing::Test {
  engine::World world;
  // The tests compare positions in these lists with zero-based indices, while the level numbers in
  // StaticVariables start at 1.
  std::vector<engine::GameObject*> levels, levelsP, ships;
  engine::GameObject *failPage = nullptr, *completePage = nullptr, *pausePage = nullptr, *controls = nullptr,
                     *task = nullptr, *continuePage = nullptr, *videoPage = nullptr, *cam = nullptr, *steer = nullptr,
                     *effect = nullptr;
  engine::Text *counter = nullptr, *goal = nullptr;
  engine::AudioSource *play = nullptr, *failed = nullptr, *complete = nullptr;
  GameManager* manager = nullptr;

  // Clears the static fields that outlive a test, then plants leftovers such as 7 picked-up
  // points, so that set-up has something to undo. Tests set their mode and level after this and
  // before Make().
  void SetUp() override {
    testing_support::ResetClassFields();
    // Starts each test with an empty preference store held in memory, so no saved settings are
    // read or changed.
    PrefStore::OpenInMemory();
    StaticVariables::sv_levelFailed = StaticVariables::sv_levelComplete = true;  // left by an earlier level
    StaticVariables::my_levelSelected = StaticVariables::my_levelSelectedP = 1;
    GameManager::PickUpPointsCount = 7;
    GameManager::AI_Ship.reset();
    watchvideo::Ship.reset();
    watchvideo::ShipPosi = Vec3(0);
    watchvideo::ShipRot = engine::Quat(1, 0, 0, 0);
    testing_support::InstallHeadlessPlatform(world);

    auto root = [&](const std::string& name, Vec3 start) {
      auto& r = world.CreateObject(name);
      // The marker must be the root's first child, because the tests read it with GetChild(0).
      // Transport starts lie along x and passenger starts along z, so a ship's position tells
      // which root was used.
      world.CreateObject("Start", &r).transform.SetPosition(start);
      r.SetActive(false);
      return &r;
    };
    for (int i = 0; i < 3; ++i) levels.push_back(root("T" + std::to_string(i + 1), {10.0f * (i + 1), 0, 0}));
    for (int i = 0; i < 2; ++i) levelsP.push_back(root("P" + std::to_string(i + 1), {0, 0, 10.0f * (i + 1)}));
    for (int i = 0; i < 2; ++i) {
      auto& s = world.CreateObject("Ship" + std::to_string(i));
      s.tag = "Vehicle";
      // Both ships start switched off, so a ship found active was chosen by the level manager.
      s.SetActive(false);
      ships.push_back(&s);
    }
    // The second argument is the state before the level begins. Pages that set-up must hide start
    // shown, and Controls starts hidden, so each expected change can be seen.
    auto page = [&](const char* name, bool shown) {
      auto& p = world.CreateObject(name);
      p.SetActive(shown);
      return &p;
    };
    failPage = page("LevelFail", true);
    completePage = page("LevelComplete", true);
    pausePage = page("Pause", true);
    controls = page("Controls", false);
    task = page("Task", true);
    // The resting position of the task panel, from which it slides down and to which it returns.
    task->AddComponent<engine::RectTransform>()->anchoredPosition = {0, -350};
    continuePage = page("Continue", true);
    videoPage = page("WatchVideo", true);
    cam = page("Cam", true);
    steer = page("Steer", false);
    effect = page("Effect", true);
    counter = world.CreateObject("Counter").AddComponent<engine::Text>();
    goal = world.CreateObject("Goal").AddComponent<engine::Text>();
    play = world.CreateObject("Play_BGS").AddComponent<engine::AudioSource>();
    failed = world.CreateObject("LF_BGS").AddComponent<engine::AudioSource>();
    complete = world.CreateObject("LC_BGS").AddComponent<engine::AudioSource>();
    play->clip = "PlayMusic";
    failed->clip = "LevelFailed";
    complete->clip = "LevelComplete";
    // Starting silent makes the fade to 0.75 measurable.
    for (auto* music : {play, failed, complete}) music->volume = 0;
  }

  // The level manager, filled in as the scene would before it comes to life.
  void Make() {
    auto& o = world.CreateObject("GameManager");
    // The object stays inactive while its fields are filled in, so the manager does not wake with
    // empty lists. SetActive(true) at the end wakes it, and that is when the level is set up.
    o.SetActive(false);
    manager = o.AddComponent<GameManager>();
    for (auto* l : levels) manager->Levels.push_back(l);
    for (auto* l : levelsP) manager->LevelsP.push_back(l);
    for (auto* s : ships) manager->player_Ships.push_back(s);
    manager->LevelFail_UI = failPage;
    manager->LevelComplete_UI = completePage;
    manager->Pause_UI = pausePage;
    manager->Controls_UI = controls;
    manager->TaskDisplay_UI = task;
    manager->ContinuePage = continuePage;
    manager->WatchVideoPage = videoPage;
    manager->Cam = cam;
    manager->mySteer_Slider = {steer};
    manager->AtBallEffect = {effect};
    manager->TargetText = counter;
    manager->TaskTest = goal;
    o.SetActive(true);
  }
  // The two mode keys are separate numbers, so both or neither may be set; tests below cover those
  // cases too.
  void Mode(int transport, int passenger) {
    PrefStore::SetInt("Transport", transport);
    PrefStore::SetInt("Passenger", passenger);
  }
  void Run(double seconds) { testing_support::Run(world, seconds); }
};

// One row holds the stored choices first and then what should come of them: which list of roots is
// used, the zero-based root and ship, and the star goal.
struct CreationCase {
  const char* name;
  int transport, passenger;
  int level, levelP, bus, ship;
  bool transportRoot;
  int root, chosenShip, stars;
};
void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

struct LevelCreation : LevelScene, ::testing::WithParamInterface<CreationCase> {};

TEST_P(LevelCreation, SwitchesOnTheModesLevelAndShipAtItsStartAndSetsTheGoal) {
  const CreationCase& c = GetParam();
  // Mode, level and ship choices must all be stored before Make(), which reads them as the manager
  // wakes.
  Mode(c.transport, c.passenger);
  StaticVariables::my_levelSelected = c.level;
  StaticVariables::my_levelSelectedP = c.levelP;
  PrefStore::SetInt("SelectBus", c.bus);
  PrefStore::SetInt("SelectShip", c.ship);
  // A stopped clock, as a paused level may leave it, so the return to 1 below is a real change.
  world.time.timeScale = 0;
  Make();

  // Goes through both root lists and the ships, so an extra one left on fails as well as a missing
  // one.
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i]->activeSelf(), c.transportRoot && int(i) == c.root);
  for (size_t i = 0; i < levelsP.size(); ++i) EXPECT_EQ(levelsP[i]->activeSelf(), !c.transportRoot && int(i) == c.root);
  for (size_t i = 0; i < ships.size(); ++i) EXPECT_EQ(ships[i]->activeSelf(), int(i) == c.chosenShip);
  auto& roots = c.transportRoot ? levels : levelsP;
  // The marker's position is distinct for each root, so this also catches a ship placed at the
  // wrong level.
  EXPECT_EQ(ships[size_t(c.chosenShip)]->transform.position(),
            roots[size_t(c.root)]->GetChild(0)->transform.position());
  EXPECT_EQ(GameManager::targetRing, c.stars);
  EXPECT_EQ(GameManager::PickUpPoints, 1);
  EXPECT_EQ(goal->text, "TASK:Collect " + std::to_string(c.stars) + " Stars");

  EXPECT_EQ(world.time.timeScale, 1);
  EXPECT_EQ(GameManager::PickUpPointsCount, 0);
  EXPECT_FALSE(StaticVariables::sv_levelFailed || StaticVariables::sv_levelComplete);
  for (auto* hidden : {failPage, completePage, pausePage, continuePage, videoPage, effect})
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
  EXPECT_TRUE(controls->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LevelCreation,
    ::testing::Values(CreationCase{"Transport", 1, 0, 2, 1, 1, 0, true, 1, 1, 4},   // my_levelSelected, SelectBus
                      CreationCase{"Passenger", 0, 1, 2, 1, 1, 0, false, 0, 0, 2},  // my_levelSelectedP, SelectShip
                      CreationCase{"BothKeysMeanTransport", 1, 1, 3, 2, 0, 1, true, 2, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is used as level, as bus and as selected ship in turn, so each way to an index
// meets the same extreme numbers.
struct OutOfRangeLevel : LevelScene, ::testing::WithParamInterface<int> {};

// Any number may come in through --set; the extremes must not overflow on the way to an index.
TEST_P(OutOfRangeLevel, LeavesTheLevelAndShipOffWithoutFailing) {
  Mode(1, 0);
  StaticVariables::my_levelSelected = GetParam();
  StaticVariables::my_shipSelected = GetParam();
  PrefStore::SetInt("SelectBus", GetParam());
  Make();
  world.Frame(kDt);
  // Uses my_shipSelected, a different number from the SelectBus choice read during Make().
  manager->ShipSelectedCall();
  for (auto* o : levels) EXPECT_FALSE(o->activeSelf());
  for (auto* o : ships) EXPECT_FALSE(o->activeSelf());
  // The goal is still worked out from the number when no level root answers to it: 9 is past the
  // three roots here.
  EXPECT_EQ(GameManager::targetRing, GameManager::StarGoal(GetParam()));
  EXPECT_EQ(world.FindWithTag("Vehicle"), nullptr) << "no copy of a ship that is not there";
}

INSTANTIATE_TEST_SUITE_P(Numbers, OutOfRangeLevel, ::testing::Values(9, -1, INT_MIN, INT_MAX),
                         [](const auto& info) { return "Level" + std::to_string(info.index); });

TEST(GameManagerGoal, StarTableWithItsOddLevelsAndTheDefault) {
  // The goals do not simply rise: level 10 asks for 15 stars and level 11 for 9. Numbers outside
  // 1..20, such as 0, 21 and -3, get 5.
  const std::pair<int, int> cases[] = {{1, 2}, {3, 5}, {10, 15}, {11, 9}, {12, 20}, {20, 28}, {0, 5}, {21, 5}, {-3, 5}};
  for (auto [level, stars] : cases) EXPECT_EQ(GameManager::StarGoal(level), stars) << "level " << level;
}

TEST_F(LevelScene, StartStartsTheMusicAndTheCounterStopsAtTheGoal) {
  Mode(1, 0);
  // A count left from an earlier level, which must be back at 0 once the level starts.
  PrefStore::SetInt("CollectedRings", 9);
  Make();
  // The first frame runs the manager's start step, which Make() alone does not reach; counter
  // text, ship handle and music are checked after it.
  world.Frame(kDt);
  EXPECT_EQ(counter->text, "0/2");
  EXPECT_EQ(PrefStore::GetInt("CollectedRings"), 0);
  EXPECT_EQ(manager->my_playerShip.get(), ships[0]);
  EXPECT_TRUE(play->isPlaying());
  EXPECT_FALSE(failed->isPlaying() || complete->isPlaying());
  // Runs just past the end of the fade-in, which brings the music from 0 to 0.75.
  Run(3.1);
  EXPECT_NEAR(play->volume, 0.75f, 1e-3);

  manager->CheckLevelComplete();
  EXPECT_EQ(counter->text, "1/2");
  EXPECT_FALSE(GameManager::AllStarsCollected);
  manager->CheckLevelComplete();
  EXPECT_TRUE(GameManager::AllStarsCollected);
  // One star more than the goal of 2: the stored count goes on to 3 while the shown one is held at
  // 2.
  manager->CheckLevelComplete();
  EXPECT_EQ(PrefStore::GetInt("CollectedRings"), 3) << "stars past the goal still count";
  EXPECT_EQ(counter->text, "2/2") << "but the counter stops at the goal";
}

TEST_F(LevelScene, WinUnlocksTheNextLevelOnlyFromTheHighestUnlockedOneUpToTwenty) {
  struct Case {
    int transport, passenger, level, stored;
    const char* key;
    int expected;  // -1: the key stays unwritten
  };
  // The stored number is the highest unlocked level. Winning level 2 with 4 stored changes
  // nothing, winning 6 with 4 stored adds just one, and 20 is the ceiling. With both modes set,
  // key "a" moves as in transport; with neither, nothing is unlocked.
  const Case cases[] = {
      {1, 0, 4, 4, "a", 5}, {1, 0, 2, 4, "a", 4},  {1, 0, 20, 20, "a", 20}, {1, 0, 19, 19, "a", 20},
      {1, 0, 6, 4, "a", 5}, {0, 1, 3, 3, "aa", 4}, {1, 1, 3, 3, "a", 4},    {0, 0, 3, 3, "a", 3},
  };
  Make();
  world.Frame(kDt);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " at " << c.stored << ", won level " << c.level << ", mode "
                                    << c.transport << c.passenger);
    // A new store for each row drops the keys of the row before, without which the check for the
    // other key would mean nothing. The mode has to be written after this, or it would be lost
    // too.
    PrefStore::OpenInMemory();
    Mode(c.transport, c.passenger);
    StaticVariables::my_levelSelected = StaticVariables::my_levelSelectedP = c.level;
    // One manager serves all rows, and a win after an earlier result is held back, so both flags
    // are lowered before each win.
    StaticVariables::sv_levelFailed = StaticVariables::sv_levelComplete = false;
    PrefStore::SetInt(c.key, c.stored);
    const char* other = std::string(c.key) == "a" ? "aa" : "a";
    GameManager::TOTALSCORE = 0;
    completePage->SetActive(false);

    manager->LevelWin();
    EXPECT_EQ(PrefStore::GetInt(c.key), c.expected);
    EXPECT_FALSE(PrefStore::HasKey(other));
    EXPECT_TRUE(completePage->activeSelf());
    // The total is the level score of 1000 plus the bonus of 500.
    EXPECT_EQ(GameManager::TOTALSCORE, 1500);
    EXPECT_EQ(GameManager::LEVELSCORE, 1000);
    EXPECT_EQ(GameManager::BONUSSCORE, 500);
    EXPECT_EQ(StoreManager::GetCash(), 0) << "the complete page pays, not the win";
  }
}

TEST_F(LevelScene, WinAndFailSwapTheMusicStopTheShipAndExcludeEachOther) {
  Mode(1, 0);
  Make();
  Run(0.5);
  controls->SetActive(true);
  manager->LevelWin();
  // The win and fail paths both raise this flag on the ship controller, and ResetShip lowers it
  // again.
  EXPECT_TRUE(ShipController::shallowWater);
  EXPECT_FALSE(controls->activeSelf() || task->activeSelf());
  EXPECT_FALSE(play->isPlaying());
  EXPECT_TRUE(complete->isPlaying());
  Run(3.1);
  EXPECT_NEAR(complete->volume, 0.75f, 1e-3);

  // The failed flag is still set, but the page and the music stay with the win that came first.
  manager->LevelFail();  // a time-out after the win
  EXPECT_TRUE(StaticVariables::sv_levelFailed);
  EXPECT_FALSE(failPage->activeSelf());
  EXPECT_FALSE(failed->isPlaying());
}

TEST_F(LevelScene, FailShowsTheFailPageOnceAndAWinAfterItChangesOnlyTheFlags) {
  Mode(0, 1);
  Make();
  Run(0.5);
  GameManager::Is_GameStart = true;
  manager->LevelFail();
  EXPECT_FALSE(GameManager::Is_GameStart);
  EXPECT_TRUE(ShipController::shallowWater);
  EXPECT_TRUE(failPage->activeSelf());
  EXPECT_FALSE(controls->activeSelf() || task->activeSelf());
  EXPECT_TRUE(failed->isPlaying());
  EXPECT_FALSE(play->isPlaying());

  // A second fail must do nothing visible; the list of played clips would grow to two if the music
  // began again.
  manager->LevelFail();
  EXPECT_EQ(failed->played().size(), 1u) << "the failed music is not restarted";

  // Passenger level 1 is also the highest unlocked, so a normal win would raise this to 2; staying
  // at 1 shows the unlock is skipped after a fail.
  PrefStore::SetInt("aa", 1);
  manager->LevelWin();
  EXPECT_TRUE(StaticVariables::sv_levelComplete);
  EXPECT_FALSE(completePage->activeSelf());
  EXPECT_FALSE(complete->isPlaying());
  EXPECT_EQ(PrefStore::GetInt("aa"), 1);
}

TEST_F(LevelScene, DriveHandOverRestartsTheTimeKeeperAndPauseSwapsThePages) {
  Mode(1, 0);
  StaticVariables::my_levelSelected = 2;
  Make();
  world.CreateObject("Clock").AddComponent<TimeManager>();
  world.Frame(kDt);
  // A nearly spent clock, so the full limit of 300 seconds for level 2 can only come from the
  // hand-over.
  TimeManager::guiTime = 12;
  manager->MyCarGui_Come();
  EXPECT_EQ(TimeManager::guiTime, 300);
  EXPECT_TRUE(GameManager::Is_GameStart && GameManager::Is_DriveStart);
  EXPECT_TRUE(steer->activeSelf());
  manager->MyCarGui_Go();
  EXPECT_FALSE(steer->activeSelf());

  manager->PauseCome();
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(pausePage->activeSelf());
  // Lowered by hand so that the test can see PauseGo raise it again.
  GameManager::Is_GameStart = false;
  manager->PauseGo();
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_TRUE(GameManager::Is_GameStart);
}

TEST_F(LevelScene, ResetWithNoRecordedShipPutsThePlayersShipAtTheLastStarOrLeavesIt) {
  Mode(1, 0);
  // Set before Make(), so the level's set-up has to discard it; otherwise the first reset below
  // would carry the ship to (5, 5, 5).
  watchvideo::ShipPosi = {5, 5, 5};  // left by an earlier level
  Make();
  world.Frame(kDt);
  auto* ship = ships[0];
  Vec3 start = ship->transform.position();
  manager->LevelFail();
  manager->ResetShip();  // no star in this level yet, no time keeper: the ship stays
  EXPECT_EQ(ship->transform.position(), start);
  EXPECT_NE(ship->GetComponent<ShipController>(), nullptr) << "a controller is added when the ship has none";
  EXPECT_FALSE(StaticVariables::sv_levelFailed || StaticVariables::sv_levelComplete);
  EXPECT_FALSE(ShipController::shallowWater);
  EXPECT_TRUE(GameManager::Is_GameStart);
  EXPECT_TRUE(controls->activeSelf() && task->activeSelf());
  EXPECT_FALSE(videoPage->activeSelf());
  EXPECT_TRUE(play->isPlaying());
  EXPECT_FALSE(failed->isPlaying());

  // A star of this level records the respawn point.
  engine::Quat heading = engine::EulerToQuat({0, 90, 0});
  watchvideo::ShipPosi = {1, 2, 3};
  watchvideo::ShipRot = heading;
  // Switched off so that the second reset must enable the existing controller. The count of one
  // below shows that it does not add another instead.
  ship->GetComponent<ShipController>()->SetEnabled(false);
  manager->LevelFail();
  manager->ResetShip();
  EXPECT_EQ(ship->transform.position(), Vec3(1, 2, 3));
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(ship->transform.rotation(), heading)), 1, 1e-5);
  EXPECT_TRUE(ship->GetComponent<ShipController>()->enabled());
  EXPECT_EQ(ship->GetComponents<ShipController>().size(), 1u);

  EXPECT_FALSE(cam->activeSelf());
  // The camera's return is delayed, so a little more than 0.1 s of frames must run before it is
  // checked.
  Run(0.12);
  EXPECT_TRUE(cam->activeSelf()) << "the camera comes back after 0.1 s";
}

TEST_F(LevelScene, ResetOfTheSharedScreenShipKeepsItsHeadingAndFreesTheHazard) {
  Mode(1, 0);
  // Ship numbers count from 1, so 2 means ships[1].
  StaticVariables::my_shipSelected = 2;
  Make();
  world.Frame(kDt);
  manager->ShipSelectedCall();
  engine::GameObject* copy = manager->my_playerShip.get();
  ASSERT_NE(copy, nullptr);
  // The manager now drives a copy placed at a fixed point, and the ship from the list is left as
  // it was.
  EXPECT_NE(copy, ships[1]);
  EXPECT_EQ(watchvideo::Ship.get(), copy);
  EXPECT_EQ(copy->transform.position(), Vec3(631.5f, 123.4f, 151.6f));

  auto& hazard = world.CreateObject("Hazard");
  auto* body = hazard.AddComponent<engine::Rigidbody>();
  // Holds the hazard still, as it would be after stopping the ship; the reset is expected to
  // release it.
  body->SetKinematic(true);
  GameManager::AI_Ship = &hazard;
  // Moved away first, so that being back at the recorded point is the work of the reset.
  copy->transform.SetPosition({0, 0, 0});
  manager->ResetShip();  // the record's rotation is all zeros
  EXPECT_EQ(copy->transform.position(), Vec3(631.5f, 123.4f, 151.6f));
  engine::Quat r = copy->transform.rotation();
  // A rotation of zeros has length 0, and taking it over would break the ship's transform. The
  // squared length must therefore stay 1, which means the old heading was kept.
  EXPECT_NEAR(glm::dot(r, r), 1, 1e-5) << "still a valid rotation";
  EXPECT_FALSE(body->isKinematic);
}

TEST_F(LevelScene, ResetGivesThirtySecondsOnlyToALevelLostOnTime) {
  Mode(1, 0);
  Make();
  // Added after the manager, so the time keeper's fields can be set directly for each case.
  auto* keeper = world.CreateObject("Clock").AddComponent<TimeManager>();
  world.Frame(kDt);
  // The hand-over inside the reset re-arms the full limit (level 1: 180 s); a clock that stood
  // at 0:00 or 0:01 then gets 30 s instead.
  const std::pair<int, float> cases[] = {{0, 30}, {1, 30}, {2, 180}};
  for (auto [seconds, expected] : cases) {
    keeper->displayMinutes = 0;
    keeper->displaySeconds = seconds;
    TimeManager::guiTime = 0;
    // Raised before each reset: the two cases that get 30 seconds lower it again, while at 0:02 it
    // stays raised.
    TimeManager::timerfalse = true;
    manager->ResetShip();
    EXPECT_EQ(TimeManager::guiTime, expected) << "at 0:0" << seconds;
    EXPECT_EQ(TimeManager::timerfalse, seconds > 1);
  }
}

TEST_F(LevelScene, TaskPanelSlidesDownAfterTwoSecondsAndBackAfterSeven) {
  Make();
  world.Frame(kDt);
  auto* rect = task->GetComponent<engine::RectTransform>();
  manager->showStarTask();
  // Still at rest after two seconds. The slide then takes one second from -350 to -480, so half a
  // second in it is halfway, at -415.
  Run(2.0);
  EXPECT_NEAR(rect->anchoredPosition.y, -350, 1e-3);
  Run(0.5);
  // The wide tolerance allows for the frame step, since the panel moves 130 units in a second.
  EXPECT_NEAR(rect->anchoredPosition.y, -415, 2.5) << "linear";
  Run(0.6);
  EXPECT_NEAR(rect->anchoredPosition.y, -480, 1e-3);
  // Reaches 8.1 s in all, which leaves 1.1 s after the seventh second for the way back.
  Run(5);
  EXPECT_NEAR(rect->anchoredPosition.y, -350, 1e-3);
}

TEST_F(LevelScene, CoinTextScoreKeyAndVideoRequest) {
  Make();
  world.Frame(kDt);
  StoreManager::AddCash(2500);
  auto& pageObject = world.CreateObject("CompletePage");
  pageObject.SetActive(false);
  auto* page = pageObject.AddComponent<LevelCompletePage>();
  page->Cash_Avail = world.CreateObject("Cash").AddComponent<engine::Text>();
  // The page object is inactive, so the shared instance is set by hand and cleared again below
  // before later calls.
  LevelCompletePage::Instance = page;
  manager->ShareCoins();
  Run(0.9);
  // The text is written about one second after ShareCoins: still empty at 0.9 s and filled in at
  // 1.1 s.
  EXPECT_EQ(page->Cash_Avail->text, "");
  Run(0.2);
  EXPECT_EQ(page->Cash_Avail->text, "2500");
  // Showing the coins must not pay them out again.
  EXPECT_EQ(StoreManager::GetCash(), 2500);
  LevelCompletePage::Instance = nullptr;
  manager->AddCash();  // no complete page: nothing to write

  GameManager::TOTALSCORE = 42;
  // With nothing saved yet the answer is 0, not the running total of 42, and the call creates the
  // key as a side effect.
  EXPECT_EQ(manager->GetSavedScore(), 0);
  EXPECT_TRUE(PrefStore::HasKey("KESTRELBAY"));
  GameManager::TOTALSCORE = 1500;
  manager->SaveScore();
  // Cleared so that the 1500 read next can only come from the store.
  GameManager::TOTALSCORE = 0;
  EXPECT_EQ(manager->GetSavedScore(), 1500);

  videoPage->SetActive(true);
  MenuManager::videomode = "";
  manager->lvlstartvideo();
  EXPECT_FALSE(videoPage->activeSelf());
  // The mode text carries the reason for the video from the level to the menu code, and the page
  // that offered it is closed at the same time.
  EXPECT_EQ(MenuManager::videomode, "reset");
}

}  // namespace

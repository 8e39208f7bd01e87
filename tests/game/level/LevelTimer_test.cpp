// The three count-downs on a tiny level scene: the level count-down with its blink and its
// continue page, the GUI time keeper with its per-level limits, and the plain text timer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/LevelData.h"
#include "game/level/TimeManager.h"
#include "game/level/TimerControl.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;

namespace {

using testing_support::kDt;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

// A level manager with its continue and fail pages; each test adds its count-down.
struct TimerScene : ::testing::Test {
  engine::World world;
  GameManager* manager = nullptr;
  engine::GameObject* continuePage = nullptr;
  engine::GameObject* failPage = nullptr;

  // Both modes select level 1, so a test that sets no level of its own gets that one. The pages
  // are created before the manager that refers to them.
  void SetUp() override {
    testing_support::ResetClassFields();
    engine::PrefStore::OpenInMemory();
    StaticVariables::my_levelSelected = StaticVariables::my_levelSelectedP = 1;
    continuePage = &world.CreateObject("Continue");
    // Starts hidden, so finding it active later shows that the count-down opened it.
    continuePage->SetActive(false);
    failPage = &world.CreateObject("Fail");
    auto& o = world.CreateObject("GameManager");
    // The object stays inactive while the component is added and its pages are linked, so the
    // manager first becomes active with both already set.
    o.SetActive(false);
    manager = o.AddComponent<GameManager>();
    manager->ContinuePage = continuePage;
    manager->LevelFail_UI = failPage;
    o.SetActive(true);  // clears both level flags and hides the fail page
  }
  void Run(double seconds) { testing_support::Run(world, seconds); }
};

struct LevelCountDown : TimerScene {
  GameTimerHandler* timer = nullptr;
  engine::Text* clock = nullptr;
  // Gives the scene a limit and a timer writing to its own Text. The tests run one frame after
  // this before setting a time themselves, because the first frame takes the limit from LevelData
  // and would replace an earlier value.
  void Make(int limit) {
    world.CreateObject("Level").AddComponent<LevelData>()->TimerValue = limit;
    auto& o = world.CreateObject("Timer");
    clock = o.AddComponent<engine::Text>();
    timer = o.AddComponent<GameTimerHandler>();
    timer->txt_TimerText = clock;
  }
  // Shows the clock for a number of seconds left without counting.
  void Show(float left) {
    timer->mf_LevelCompleteTimer = left;
    // A frame of zero length refreshes the text and colour without taking anything off the value
    // just set.
    world.Frame(0);
  }
};

TEST_F(LevelCountDown, RunsFromTheLevelsLimitAndShowsRoundedUpMinutesAndSeconds) {
  Make(90);
  world.Frame(kDt);
  EXPECT_NEAR(timer->mf_LevelCompleteTimer, 90 - kDt, 1e-4);
  // One frame has gone, but 90 - kDt rounds up to 90 whole seconds, so the clock still reads 1
  // minute 30.
  EXPECT_EQ(clock->text, "01:30");
  EXPECT_EQ(GameTimerHandler::Instance(), timer);
  // Rounding up comes before the split into minutes: 125.3 becomes 126, which is 2 minutes 6. 0.2
  // becomes 1, so the clock does not read zero while time remains.
  const std::pair<float, const char*> cases[] = {
      {125.3f, "02:06"}, {59.0f, "00:59"}, {60.0f, "01:00"}, {0.2f, "00:01"}};
  for (auto [left, text] : cases) {
    Show(left);
    EXPECT_EQ(clock->text, text) << left;
    EXPECT_EQ(clock->color, left > 5 ? kWhite : kRed);
  }
  EXPECT_EQ(timer->GameM.get(), &manager->gameObject());
}

TEST_F(LevelCountDown, BlinksRedEverySecondInTheLastFiveAndStopsWhenTimeIsAdded) {
  Make(90);
  world.Frame(kDt);
  // 5.5 lies just outside the blinking range and 5.0 is already in it, so the limit of five is
  // inclusive.
  Show(5.5f);
  EXPECT_FALSE(timer->isColorChange);
  Show(5.0f);
  EXPECT_TRUE(timer->isColorChange);
  EXPECT_EQ(clock->color, kRed) << "red at once";
  // The colour changes once a second, counted from the first red: still red after 0.99 seconds,
  // white after 1.04, red again after 2.04.
  Run(0.99);
  EXPECT_EQ(clock->color, kRed);
  Run(0.05);
  EXPECT_EQ(clock->color, kWhite);
  Run(1.0);
  EXPECT_EQ(clock->color, kRed);

  // A continue after a time-out sets 50 seconds.
  timer->mf_LevelCompleteTimer = 50;
  // Going back above five seconds ends the blink and restores white, whichever colour was showing.
  world.Frame(kDt);
  EXPECT_FALSE(timer->isColorChange);
  EXPECT_EQ(clock->color, kWhite);
  EXPECT_EQ(clock->text, "00:50");
  Show(4.0f);
  EXPECT_EQ(clock->color, kRed) << "the next last five seconds start red again";
}

TEST_F(LevelCountDown, AtZeroOpensTheContinuePageAndHolds) {
  Make(90);
  world.Frame(kDt);
  // Less than one frame of time is left, so the next frame crosses zero.
  timer->mf_LevelCompleteTimer = 0.01f;
  world.Frame(kDt);
  EXPECT_TRUE(continuePage->activeSelf());
  // True means that the count-down is held, whatever the name suggests; false lets it run.
  EXPECT_TRUE(timer->isTimerUpdate);
  EXPECT_FALSE(StaticVariables::sv_levelFailed) << "the player decides on the continue page";
  EXPECT_EQ(clock->text, "00:00");
  float held = timer->mf_LevelCompleteTimer;
  // The value may end below zero by at most the one frame that crossed it, while the text still
  // reads "00:00".
  EXPECT_GT(held, -kDt - 1e-6);
  Run(1);
  EXPECT_EQ(timer->mf_LevelCompleteTimer, held);

  // At zero once the level was both failed and won, the continue page is put away.
  StaticVariables::sv_levelFailed = StaticVariables::sv_levelComplete = true;
  // Releases the hold so that the next frame handles zero again, this time with both flags set.
  timer->isTimerUpdate = false;
  world.Frame(kDt);
  EXPECT_FALSE(continuePage->activeSelf());
}

TEST_F(LevelCountDown, StandsStillWhileHeldOrPaused) {
  Make(90);
  world.Frame(kDt);
  // Each round applies one stop alone: first the hold at time scale 1, then time scale 0 with the
  // hold released.
  for (bool paused : {false, true}) {
    timer->isTimerUpdate = !paused;
    world.time.timeScale = paused ? 0 : 1;
    float before = timer->mf_LevelCompleteTimer;
    Run(1);
    EXPECT_EQ(timer->mf_LevelCompleteTimer, before) << (paused ? "paused" : "held");
  }
  world.time.timeScale = 1;
  timer->isTimerUpdate = false;
  // UpdateTime sets the remaining time and the text at once, with no frame in between: 125 is 2
  // minutes 5.
  timer->UpdateTime(125);
  EXPECT_EQ(clock->text, "02:05");
  EXPECT_EQ(timer->mf_LevelCompleteTimer, 125);
}

struct TimeKeeper : TimerScene {
  TimeManager* keeper = nullptr;
  // The first frame makes the keeper pick up the level number, so a test must choose mode and
  // level before calling this. No time is counted until Drive.
  void Make() {
    keeper = world.CreateObject("Clock").AddComponent<TimeManager>();
    world.Frame(kDt);
  }
  // The time keeper runs once the drive is handed over.
  void Drive() { manager->MyCarGui_Come(); }
  // Points into the world's label list, so the tests ask for it again after each frame rather than
  // keep it. Null means that nothing was drawn.
  const engine::GuiLabel* Label() const { return world.guiLabels.empty() ? nullptr : &world.guiLabels.back(); }
};

TEST_F(TimeKeeper, LimitByLevelNumberOfTheModeBeingPlayed) {
  StaticVariables::my_levelSelected = 20;
  Make();
  EXPECT_EQ(TimeManager::PresentLvlTyme, 20);
  EXPECT_EQ(keeper->TimeSkin.fontSize, 1280 / 32);
  // Levels 11 to 19 share 500 seconds, and numbers outside 1 to 20, such as 0 and 21, get the same
  // 500.
  const std::pair<int, float> cases[] = {{1, 180},  {2, 300},  {3, 270},  {4, 420},  {5, 480}, {8, 480}, {9, 520},
                                         {10, 540}, {11, 500}, {19, 500}, {20, 560}, {0, 500}, {21, 500}};
  for (auto [level, limit] : cases) {
    TimeManager::PresentLvlTyme = level;
    keeper->ResetTimer();
    EXPECT_EQ(TimeManager::guiTime, limit) << "level " << level;
  }

  // A level that carries its limit in its scene keeps it: one place holds a level's time.
  auto* data = world.CreateObject("LevelData").AddComponent<LevelData>();
  // Level 1 would get 180 from the table, so reading 150 proves that the scene's own limit wins.
  data->TimerValue = 150;
  TimeManager::PresentLvlTyme = 1;
  keeper->ResetTimer();
  EXPECT_EQ(TimeManager::guiTime, 150);
  world.Destroy(data->gameObject());
  // The destroyed LevelData must be out of the world before the next keeper is made, or its 150
  // could still apply.
  world.Frame(kDt);

  // In passenger mode the passenger level's number picks the limit.
  world.Destroy(keeper->gameObject());
  world.Frame(kDt);
  engine::PrefStore::SetInt("Passenger", 1);
  // The transport selection is still 20, so a 4 can only have come from the passenger selection.
  StaticVariables::my_levelSelectedP = 4;
  Make();
  EXPECT_EQ(TimeManager::PresentLvlTyme, 4);
}

TEST_F(TimeKeeper, ShowsMinutesAndSecondsAndBlinksRedOnEvenSecondsOfTheLastTen) {
  Make();
  Drive();
  struct Case {
    float left;
    const char* text;
    bool red;
  };
  // This clock drops the fraction, where the level count-down rounds up: 125.5 shows "02:05". The
  // blink uses the same whole seconds, so 10.4 counts as 10 and is red, 9.4 is an odd 9 and white,
  // and 11.5 is outside the last ten.
  const Case cases[] = {{10.4f, "00:10", true},  {9.4f, "00:09", false},   {8.7f, "00:08", true},
                        {11.5f, "00:11", false}, {125.5f, "02:05", false}, {60.2f, "01:00", false}};
  for (const Case& c : cases) {
    TimeManager::guiTime = c.left + float(kDt);  // the frame's two passes take kDt off
    world.Frame(kDt);
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->text, c.text) << c.left;
    EXPECT_EQ(Label()->style.color, c.red ? kRed : kWhite) << c.left;
    EXPECT_EQ(TimeManager::text, c.text);
  }
  EXPECT_FLOAT_EQ(Label()->rect.x, 1280 / 12.0f);
  EXPECT_FLOAT_EQ(Label()->rect.height, 720 / 1.5f);
}

TEST_F(TimeKeeper, CountsOneSecondPerSecondOnlyWhileTheDriveRuns) {
  Make();
  Drive();
  Run(1);
  // Level 1 starts at 180 and one second of driving has been taken off.
  EXPECT_NEAR(TimeManager::guiTime, 179, 1e-3);

  struct Stop {
    const char* why;
    void (*apply)(engine::World&);
  };
  // Each entry breaks a single condition for counting; the lambdas capture nothing, so they
  // convert to the plain function pointer in Stop.
  const Stop stops[] = {
      {"paused", [](engine::World& w) { w.time.timeScale = 0; }},
      {"not started", [](engine::World&) { GameManager::Is_GameStart = false; }},
      {"no drive yet", [](engine::World&) { GameManager::Is_DriveStart = false; }},
      {"failed", [](engine::World&) { StaticVariables::sv_levelFailed = true; }},
      {"won", [](engine::World&) { StaticVariables::sv_levelComplete = true; }},
  };
  for (const Stop& s : stops) {
    // Every condition is restored first, so a round is not stopped by what the round before it
    // left behind.
    GameManager::Is_GameStart = GameManager::Is_DriveStart = true;
    StaticVariables::sv_levelFailed = StaticVariables::sv_levelComplete = false;
    world.time.timeScale = 1;
    s.apply(world);
    float before = TimeManager::guiTime;
    Run(1);
    EXPECT_EQ(TimeManager::guiTime, before) << s.why;
  }
}

TEST_F(TimeKeeper, AtZeroFailsTheLevel) {
  Make();
  Drive();
  // Shorter than a frame, so the subtraction would go below zero; the result is expected to be
  // exactly 0.
  TimeManager::guiTime = 0.005f;
  world.Frame(kDt);
  EXPECT_TRUE(TimeManager::timerfalse);
  EXPECT_EQ(TimeManager::guiTime, 0);
  EXPECT_TRUE(StaticVariables::sv_levelFailed);
  EXPECT_TRUE(failPage->activeSelf());
  EXPECT_FALSE(GameManager::Is_GameStart);
  // Further frames must leave the time at 0 rather than count on into negative values.
  Run(1);
  EXPECT_EQ(TimeManager::guiTime, 0);
}

struct PlainTimer : TimerScene {
  TimerControl* timer = nullptr;
  engine::Text* text = nullptr;
  void Make(float limit) {
    auto& o = world.CreateObject("MissionTimer");
    text = o.AddComponent<engine::Text>();
    timer = o.AddComponent<TimerControl>();
    timer->ltime = limit;
    world.Frame(kDt);
  }
  // Sets the limit so that the next frame has `left` seconds left.
  void Next(float left) {
    // The time left is ltime minus the time since the scene loaded, and the coming frame adds kDt
    // to the latter. With 2 seconds gone, Next(9.2f) sets ltime to 11.2 + kDt, which leaves 9.2
    // when the frame reads it.
    timer->ltime = float(world.time.timeSinceSceneLoad() + kDt) + left;
    world.Frame(kDt);
  }
};

TEST_F(PlainTimer, CountsFromSceneLoadAndFailsTheLevelAtZero) {
  Make(90);
  // This timer rounds to the nearest second, so 90 - kDt still shows as 1 minute 30.
  EXPECT_EQ(text->text, "1 : 30 ");
  EXPECT_EQ(text->fontSize, 1280 / 35);
  EXPECT_NEAR(TimerControl::missionTimer, 90 - kDt, 1e-3);

  // 59.6 rounds to 60 before the split into minutes and seconds, so the extra minute carries over.
  // 9.2 below goes down to 9 and is padded to two digits.
  Next(59.6f);
  EXPECT_EQ(text->text, "1 : 00 ") << "never 0 : 60";
  Next(9.2f);
  EXPECT_EQ(text->text, "0 : 09 ");

  world.time.timeScale = 0;
  float before = TimerControl::missionTimer;
  Run(1);
  EXPECT_EQ(TimerControl::missionTimer, before) << "paused";
  world.time.timeScale = 1;

  // 0.3 would round to 0, yet the level goes on: failing depends on the unrounded time.
  Next(0.3f);
  EXPECT_FALSE(StaticVariables::sv_levelFailed);
  // Just past the limit the level fails and the text is emptied instead of showing a negative
  // time.
  Next(-0.01f);
  EXPECT_TRUE(StaticVariables::sv_levelFailed);
  EXPECT_TRUE(failPage->activeSelf());
  EXPECT_EQ(text->text, "");
}

}  // namespace

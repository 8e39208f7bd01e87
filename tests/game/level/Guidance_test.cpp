// The first level's help panel, the start dialogue, the typed reason line and the task
// board, each on a tiny scene in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/Helppage.h"
#include "game/level/InfoPlayerSuggest.h"
#include "game/level/OnStartText.h"
#include "game/level/TaskDisplayer.h"
#include "game/level/TimeManager.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/CraneController.h"
#include "game/missions/GoodsController.h"
#include "game/missions/Trig_LC.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"
#include "support/Play.h"

using namespace harbour;
using engine::GameObject;
using engine::PrefStore;

namespace {

using testing_support::kDt;

// The fixture owns one world at a time, and w is only a shortcut to it. SetUp and NewWorld replace
// the world, so references to objects or components taken earlier must not be used afterwards.
// Tests that loop over cases therefore build their whole scene again in each round.
struct Guidance : ::testing::Test {
  std::unique_ptr<engine::World> worldPtr;
  engine::World* w = nullptr;

  void NewWorld() {
    // Destroys the old world before the next is constructed. The assignment below would otherwise
    // build the second world while the first was still alive.
    worldPtr.reset();
    worldPtr = std::make_unique<engine::World>();
    w = worldPtr.get();
    testing_support::InstallHeadlessPlatform(*w);
  }
  void SetUp() override {
    // Class fields and preferences are put back before the world is made, so a scene is never
    // built on values from an earlier case. Tests with several cases call SetUp by hand for the
    // same reason.
    testing_support::ResetClassFields();
    PrefStore::OpenInMemory();
    NewWorld();
  }
  // Class-wide fields outlive the test, as they outlive a scene: put them back.
  void TearDown() override { testing_support::ResetClassFields(); }
  void Run(double seconds) { testing_support::Run(*w, seconds); }
  // Static, with the world passed in, so that HelpLevel can use it without a fixture. The
  // RectTransform is added at once because tests place and read UI objects by anchoredPosition.
  static GameObject& UiObject(engine::World& world, const char* name, GameObject* parent = nullptr) {
    auto& o = world.CreateObject(name, parent);
    o.AddComponent<engine::RectTransform>();
    return o;
  }
};

// --- help panel

struct HelpLevel {
  GameManager* gm = nullptr;
  GameObject* steer = nullptr;
  Helppage* help = nullptr;
  GameObject* warning = nullptr;
  engine::Text* line = nullptr;
  GameObject* handSteer = nullptr;
  GameObject* handSlide = nullptr;

  // Builds the manager and the panel inactive, fills in their references and only then switches
  // them on, so whatever runs on activation finds the fields set. Keep that order when adding a
  // field.
  explicit HelpLevel(engine::World& w) {
    auto& manager = w.CreateObject("GameManager");
    manager.SetActive(false);
    gm = manager.AddComponent<GameManager>();
    // The wheel starts hidden, so a test that later finds it active knows that the drive was
    // handed over.
    steer = &w.CreateObject("Wheel");
    steer->SetActive(false);
    gm->mySteer_Slider = {steer};
    manager.SetActive(true);
    w.CreateObject("TimeManager").AddComponent<TimeManager>();

    auto& panel = Guidance::UiObject(w, "HelpPage");
    panel.SetActive(false);
    help = panel.AddComponent<Helppage>();
    warning = &Guidance::UiObject(w, "WarningSet", &panel);
    line = warning->AddComponent<engine::Text>();
    handSteer = &Guidance::UiObject(w, "Hand_Ster", &panel);
    handSlide = &Guidance::UiObject(w, "Hand_Slid", &panel);
    help->WarningSet = warning;
    help->MaterInst = line;
    help->Hand_Ster = handSteer;
    help->Hand_Slid = handSlide;
    panel.SetActive(true);
  }
  GameObject& panel() const { return help->gameObject(); }
};

TEST_F(Guidance, FirstPassengerLevelWaitsForTheTapThatHandsOverTheDrive) {
  // The wheel and camera hints come only when the stored transport level is also 1.
  for (int transportLevel : {1, 2}) {
    SCOPED_TRACE(transportLevel);
    // The framework has already called SetUp once. Calling it again gives the second round a new
    // world and cleared class fields, so the taps of the first round do not carry over.
    SetUp();
    PrefStore::SetInt("Passenger", 1);
    StaticVariables::my_levelSelectedP = 1;
    StaticVariables::my_levelSelected = transportLevel;
    HelpLevel level(*w);
    EXPECT_FALSE(level.warning->activeSelf());
    EXPECT_FALSE(level.handSteer->activeSelf());
    // The two runs bracket the stop: time still flows at 0.95 s and stands still at 1.05 s.
    Run(0.95);
    EXPECT_EQ(w->time.timeScale, 1);
    Run(0.1);
    EXPECT_EQ(w->time.timeScale, 0);
    EXPECT_TRUE(level.warning->activeSelf());
    EXPECT_EQ(level.line->text, "Transport the passengers within time\ncollect required stars");
    Run(10);
    EXPECT_EQ(w->time.timeScale, 0) << "the game waits for the tap";
    EXPECT_FALSE(GameManager::Is_GameStart);

    // Cleared by hand, so the full limit found after the tap can only come from a restart of the
    // clock.
    TimeManager::guiTime = 0;
    level.help->On_Touch_Normal();
    EXPECT_EQ(w->time.timeScale, 1);
    EXPECT_TRUE(GameManager::Is_GameStart);
    EXPECT_TRUE(level.steer->activeSelf());
    EXPECT_FLOAT_EQ(TimeManager::guiTime, TimeManager::LevelLimit(1)) << "the time keeper restarted";
    EXPECT_FALSE(level.warning->activeSelf());

    // The second tap asks for the wheel hint, which comes about three seconds later: not yet at
    // 2.9 s, there at 3.1 s. With transport level 2 nothing appears, but the tap still counts.
    level.help->On_Touch_Normal();
    Run(2.9);
    EXPECT_FALSE(level.warning->activeSelf());
    Run(0.2);
    EXPECT_EQ(level.warning->activeSelf(), transportLevel == 1);
    EXPECT_EQ(level.handSteer->activeSelf(), transportLevel == 1);
    if (transportLevel == 1) {
      EXPECT_EQ(level.line->text, "Use wheel to turn ship.");
      Run(0.4);
      EXPECT_GT(std::abs(level.handSteer->transform.localEulerAngles().z), 10) << "the hand turns";
    }

    // The third tap hides the turning hand at once and brings the camera hint after a similar
    // wait, again only for transport level 1.
    level.help->On_Touch_Normal();
    EXPECT_FALSE(level.handSteer->activeSelf());
    Run(3.2);
    EXPECT_EQ(level.handSlide->activeSelf(), transportLevel == 1);
    if (transportLevel == 1) {
      EXPECT_EQ(level.line->text, "Tap and drag to change Camera View.");
      auto* rect = level.handSlide->GetComponent<engine::RectTransform>();
      // The hand slides along x only, so y is compared exactly while x just has to have left -300.
      EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -100);
      EXPECT_GT(rect->anchoredPosition.x, -300) << "sliding toward 300";
    }

    // The fourth tap closes the panel for both transport levels. The count of 4 shows that the
    // taps without a visible hint were counted too.
    level.help->On_Touch_Normal();
    EXPECT_FALSE(level.panel().activeSelf());
    EXPECT_FALSE(level.handSlide->activeSelf());
    EXPECT_EQ(level.help->tapcount, 4);
  }
}

// The same through the real passenger scene: its panel, its tap area and its pause page.
TEST(GuidanceScene, FirstPassengerLevelHelpThenPauseByKeyAndResumeByButton) {
  auto r = testing_support::Play(
      {"--scene", "Passengers", "--pref", "Passenger=1", "--set", "my_levelSelectedP=1", "--set", "my_levelSelected=1",
       "--frames", "420", "--watch",
       "timescale,static:GameManager.Is_GameStart,obj:WarningSet.active,obj:Pause.active"},
      R"([{"t": 3.0, "tap": "HelpTapArea"}, {"t": 4.0, "key": "Escape"}, {"t": 5.5, "tap": "ResumeButton"}])");
  // This is a plain TEST with no TearDown of the fixture, so the two fields set through the
  // arguments are cleared here. It is done before the ASSERT, which would leave the function on a
  // failed run.
  StaticVariables::my_levelSelected = StaticVariables::my_levelSelectedP = 0;
  ASSERT_EQ(r.exitCode, 0);
  // Finds the first frame at or after a moment of unscaled time, since scaled time stands still
  // during the help and the pause. If the run ended sooner, the last frame is used. The moments
  // asked for lie between the inputs, for example 2.5 before the tap at 3.0 and 3.5 after it.
  auto at = [&](double unscaled) -> const nlohmann::json& {
    for (auto& f : r.frames)
      if (f["unscaled"].get<double>() >= unscaled) return f;
    return r.frames.back();
  };
  EXPECT_EQ(at(0.5)["timescale"], 1);
  EXPECT_EQ(at(2.5)["timescale"], 0) << "stopped for the tap";
  EXPECT_EQ(at(2.5)["obj:WarningSet.active"], true);
  EXPECT_EQ(at(2.5)["static:GameManager.Is_GameStart"], false);
  EXPECT_EQ(at(3.5)["timescale"], 1);
  EXPECT_EQ(at(3.5)["static:GameManager.Is_GameStart"], true) << "the tap handed the drive over";
  EXPECT_EQ(at(3.5)["obj:WarningSet.active"], false) << "the panel went away";
  EXPECT_EQ(at(5.0)["timescale"], 0) << "Escape paused";
  EXPECT_EQ(at(5.0)["obj:Pause.active"], true);
  EXPECT_EQ(at(6.0)["timescale"], 1);
  EXPECT_EQ(at(6.0)["obj:Pause.active"], false);
  EXPECT_EQ(at(6.0)["static:GameManager.Is_GameStart"], true);
}

TEST_F(Guidance, WithSkipHelpTapsOnlyResume) {
  PrefStore::SetInt("Passenger", 1);
  StaticVariables::my_levelSelectedP = 1;
  StaticVariables::my_levelSelected = 1;
  StaticVariables::skipHelp = true;
  HelpLevel level(*w);
  Run(1.1);
  ASSERT_EQ(w->time.timeScale, 0);
  // Five taps are one more than the four that close the panel when help is not skipped. The panel
  // must stay open and the drive must not be handed over.
  for (int tap = 0; tap < 5; ++tap) level.help->On_Touch_Normal();
  EXPECT_EQ(w->time.timeScale, 1);
  EXPECT_FALSE(GameManager::Is_GameStart);
  EXPECT_FALSE(level.steer->activeSelf());
  EXPECT_TRUE(level.panel().activeSelf());
}

TEST_F(Guidance, OtherLevelsGetNoHelpAndNoStop) {
  struct Case {
    int passengerLevel;
    bool failed;
    bool transport;
  };
  // Each case spoils one condition for the help: another passenger level, a level already failed,
  // or cargo mode.
  for (Case c : {Case{2, false, false}, Case{1, true, false}, Case{1, false, true}}) {
    SetUp();
    PrefStore::SetInt("Passenger", 1);
    PrefStore::SetInt("Transport", c.transport ? 1 : 0);  // a cargo level after passenger level 1
    StaticVariables::my_levelSelectedP = c.passengerLevel;
    HelpLevel level(*w);
    StaticVariables::sv_levelFailed = c.failed;  // a level already over when the panel starts
    // Twice as long as the first passenger level needs to stop the game, so a late stop would be
    // noticed.
    Run(2);
    EXPECT_EQ(w->time.timeScale, 1);
    EXPECT_FALSE(level.warning->activeSelf());
    EXPECT_FALSE(level.panel().activeSelf()) << "an idle panel catches no taps";
    EXPECT_EQ(Helppage::Instance, level.help) << "the level manager can still close it";
  }
}

TEST_F(Guidance, ClosingTheHelpInTransportStartsTheCraneAndItsViewEndsEightSecondsLater) {
  PrefStore::SetInt("Transport", 1);
  StaticVariables::my_levelSelected = 1;  // the crane waits for its own help
  StaticVariables::my_levelSelectedP = 2;
  auto& ship = w->CreateObject("Ship");
  ship.tag = "Vehicle";
  auto* body = ship.AddComponent<engine::Rigidbody>();

  auto& cargoOnShip = w->CreateObject("ShipContainers", &ship);
  auto& goodsObject = w->CreateObject("Goods");
  goodsObject.SetActive(false);
  goodsObject.AddComponent<GoodsController>()->ShipContainers = &cargoOnShip;
  goodsObject.SetActive(true);

  auto& crane = w->CreateObject("Crane");
  auto* animator = crane.AddComponent<engine::Animator>();
  auto& craneCargo = w->CreateObject("CraneContainer");
  auto& quay = w->CreateObject("Quay");
  quay.SetActive(false);
  auto* controller = quay.AddComponent<CraneController>();
  controller->Crane = &crane;
  controller->CraneContainer = &craneCargo;
  quay.SetActive(true);

  auto& cameras = w->CreateObject("Main Camera");
  auto* views = w->CreateObject("Views").AddComponent<CameViewManager>();
  views->view_Cam = cameras.AddComponent<CameraFollow>();
  views->Swipe_Cam = cameras.AddComponent<CraneCameraControl>();

  HelpLevel level(*w);
  // One frame lets the components start. The two ASSERTs then fix the starting point: the ship is
  // held and the crane is still.
  w->Frame(kDt);
  craneCargo.SetActive(true);  // the level's cargo hangs from the crane
  ASSERT_TRUE(body->isKinematic);
  ASSERT_FALSE(animator->enabled());

  // Time is stopped as it would be under an open help page, so the check for 1 shows that
  // SkipMyHelp itself sets it going.
  w->time.timeScale = 0;
  level.help->SkipMyHelp();
  EXPECT_EQ(w->time.timeScale, 1);
  EXPECT_TRUE(animator->enabled()) << "the crane starts loading";
  EXPECT_FALSE(level.panel().activeSelf());
  // 7.9 s and then 0.2 s more bracket the eighth second. Before it the ship is held and its cargo
  // hidden; after it the ship is free, the cargo has changed places and the swipe camera has taken
  // over.
  Run(7.9);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(cargoOnShip.activeSelf());
  Run(0.2);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FALSE(craneCargo.activeSelf());
  EXPECT_TRUE(cargoOnShip.activeSelf());
  EXPECT_TRUE(views->Swipe_Cam->enabled());
  EXPECT_FALSE(views->view_Cam->enabled());
}

// --- start dialogue

TEST_F(Guidance, StartDialogueSpeaksAnswersAndClears) {
  // InfoPlayerSuggest is given no references here, yet it changes these objects, so their names
  // are part of what the test relies on.
  auto* agent = w->CreateObject("Agent_Text").AddComponent<engine::Text>();
  auto* driver = w->CreateObject("Driver_Text").AddComponent<engine::Text>();
  auto& agentPic = w->CreateObject("AgentPic");
  auto& driverPic = w->CreateObject("DriverPic");
  w->CreateObject("Dialogue").AddComponent<InfoPlayerSuggest>();
  w->Frame(kDt);
  EXPECT_EQ(agent->text, "Hai..You have to pickup the crowd.\nDrop at the destination.");
  EXPECT_EQ(driver->text, "");
  // The driver's answer is there two seconds after the agent's line. Three seconds later both
  // texts are empty and both pictures are hidden.
  Run(2);
  EXPECT_EQ(driver->text, "Ok..Boss..I will.\nCan you guide me the route.");
  EXPECT_TRUE(agentPic.activeSelf());
  Run(3);
  EXPECT_EQ(agent->text, "");
  EXPECT_EQ(driver->text, "");
  EXPECT_FALSE(agentPic.activeSelf());
  EXPECT_FALSE(driverPic.activeSelf());
}

// --- typed reason line

TEST_F(Guidance, ReasonLineTypesTheLineOfTheFlagsAtItsStart) {
  struct Case {
    bool hit, timeUp, allStars;
    std::string line;
  };
  // The first three rows each lead to one reason. A hit together with time up, or all stars with
  // no failure, leaves the component's own mytext.
  const Case cases[] = {
      {true, false, false, "Avoid Hitting Opponent Ships!"},
      {false, true, false, "TimeUp! You can Do Better."},
      {false, false, false, "All Stars are not Collected!"},
      {true, true, false, "Scene line"},
      {false, false, true, "Scene line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Only the world is renewed here. The class fields keep the values of the row before, and the
    // three that matter are written again below.
    NewWorld();
    Trig_LC::IsHit = false;
    auto& o = w->CreateObject("Reason");
    auto* shown = o.AddComponent<engine::Text>();
    shown->text = "placeholder";
    auto* typer = o.AddComponent<OnStartText>();
    typer->Startdelay = 0.5f;
    typer->mytext = "Scene line";
    w->Frame(kDt);
    EXPECT_EQ(shown->text, "");
    // The flags count when typing starts, not when the line is made.
    Trig_LC::IsHit = c.hit;
    TimeManager::timerfalse = c.timeUp;
    GameManager::AllStarsCollected = c.allStars;
    const double letters = double(c.line.size());
    // Letters come every 0.1 s, the first after the delay of 0.5 s. For the ten letters of "Scene
    // line" this runs 0.5 + 0.9 + 0.05 = 1.45 s, when nine letters are shown; the next 0.1 s
    // brings the tenth.
    Run(0.5 + 0.1 * (letters - 1) + 0.05);  // half-way between the last two letters
    EXPECT_EQ(shown->text, c.line.substr(0, c.line.size() - 1));
    Run(0.1);
    EXPECT_EQ(shown->text, c.line);
    // A further second shows that typing stops at the end of the line, with i equal to its length.
    Run(1);
    EXPECT_EQ(shown->text, c.line);
    EXPECT_EQ(typer->i, int(c.line.size()));
  }
}

// --- task board

TEST_F(Guidance, TaskBoardTogglesWhilePlayingAndOnlyHidesOnceOver) {
  auto& board = UiObject(*w, "TaskBoard");
  auto* rect = board.GetComponent<engine::RectTransform>();
  // 610 is the hidden height and 330 the shown one. Each run of 0.55 s is long enough for the
  // board to finish its slide.
  rect->anchoredPosition = {0, 610};
  auto* task = w->CreateObject("TaskDisplayer").AddComponent<TaskDisplayer>();
  task->Board = &board;
  w->Frame(kDt);
  EXPECT_EQ(TaskDisplayer::Instance, task);

  task->ShowPanel();
  Run(0.55);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 330);
  EXPECT_EQ(task->count, 1);
  task->ShowPanel();
  Run(0.55);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 610);
  EXPECT_EQ(task->count, 0);

  // Leaves the board shown with the count at 1 before the level ends. The first press afterwards
  // hides it and the next two must not bring it back. The count then stays at 1 although the board
  // is hidden, so it no longer tells where the board is.
  task->ShowPanel();
  Run(0.55);
  StaticVariables::sv_levelComplete = true;
  for (int press = 0; press < 3; ++press) {
    task->ShowPanel();
    Run(0.55);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 610) << press;
  }
  EXPECT_EQ(task->count, 1) << "presses after the end leave the count alone";
}

TEST_F(Guidance, TaskTargetShowsTheBoardAtSevenSecondsAndHidesItAtTwelve) {
  auto& board = UiObject(*w, "TaskBoard");
  auto* rect = board.GetComponent<engine::RectTransform>();
  rect->anchoredPosition = {0, 610};
  auto* task = w->CreateObject("TaskDisplayer").AddComponent<TaskDisplayer>();
  task->Board = &board;
  w->Frame(kDt);
  task->ShowTarget();
  // The checks fall at 6.9 s, 7.6 s and 13.1 s after ShowTarget: before the board moves, after it
  // has slid in, and after it has slid out again.
  Run(6.9);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 610);
  Run(0.7);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 330);
  Run(5.5);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 610);
}

}  // namespace

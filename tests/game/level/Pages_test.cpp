// The continue, complete, fail and pause pages on a tiny level scene in memory.
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/level/ButtonsHandler.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/LevelCompletePage.h"
#include "game/level/LevelFailPage.h"
#include "game/level/ResumePage.h"
#include "game/level/TimeManager.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/Trig_LC.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::GameObject;
using engine::PrefStore;
using engine::Vec3;

namespace {

using testing_support::kDt;

// The component belongs to an object of the given world, so the returned pointer is good only
// while that world lives.
engine::Text* AddText(engine::World& world, const char* name, GameObject* parent, const char* text = "") {
  auto* t = world.CreateObject(name, parent).AddComponent<engine::Text>();
  t->text = text;
  return t;
}

// Shared scene for the page tests. The raw pointers all lead into the world held by worldPtr, and
// SetUp replaces that world and refills every one of them, so a pointer copied out before a second
// SetUp must not be used after it. Tests reach the pause page and the page objects through gm.
struct LevelPages : ::testing::Test {
  std::unique_ptr<engine::World> worldPtr;
  engine::World* w = nullptr;
  GameManager* gm = nullptr;
  GameObject* ship = nullptr;
  GameObject* controls = nullptr;
  ResumePage* resume = nullptr;
  LevelCompletePage* complete = nullptr;
  LevelFailPage* fail = nullptr;
  GameTimerHandler* timer = nullptr;
  ButtonsHandler* buttons = nullptr;
  CameraFollow* viewCam = nullptr;
  CraneCameraControl* swipeCam = nullptr;
  engine::Text* failReason = nullptr;

  // A fresh scene each time (table tests build one per case).
  void SetUp() override {
    // The table tests call SetUp again with no TearDown in between, so the class-wide fields have
    // to be reset here as well, or the flags of one case would decide the next.
    testing_support::ResetClassFields();
    // The old world goes first: a plain assignment from make_unique would build the new world
    // while the old one is still alive.
    worldPtr.reset();
    worldPtr = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    w = worldPtr.get();
    PrefStore::OpenInMemory();
    PrefStore::SetInt("Passenger", 1);
    // The stored "aa" and the selected level are both 3, so a win here is a win on the newest
    // unlocked level and moves "aa" to 4.
    PrefStore::SetInt("aa", 3);
    StaticVariables::my_levelSelectedP = 3;
    StaticVariables::sv_LoadScene.clear();
    testing_support::InstallHeadlessPlatform(*w);

    ship = &w->CreateObject("Ship");
    ship->tag = "Vehicle";
    // Position and heading are chosen so that a reset shows: continuing after a hit takes z from
    // 100 to 60, leaves x at 10 and turns the ship from 75 degrees back to straight ahead.
    ship->transform.SetPosition({10, 0, 100});
    ship->transform.SetEulerAngles({0, 75, 0});
    ship->AddComponent<ShipController>()->SetEnabled(false);  // stopped by the hit

    auto& cameras = w->CreateObject("Main Camera");
    viewCam = cameras.AddComponent<CameraFollow>();
    swipeCam = cameras.AddComponent<CraneCameraControl>();
    auto* views = w->CreateObject("CameViewManager").AddComponent<CameViewManager>();
    views->view_Cam = viewCam;
    views->Swipe_Cam = swipeCam;

    controls = &w->CreateObject("Controls");
    // The order of creation is the child index the tests use: 0 to 2 come back after a hit
    // continue, while PauseButton at index 3 stays hidden.
    for (const char* name : {"Wheel", "Lever", "CamButton", "PauseButton"}) w->CreateObject(name, controls);

    auto& continuePage = w->CreateObject("ContinuePage");
    resume = continuePage.AddComponent<ResumePage>();
    resume->MatterReason = AddText(*w, "Reason", &continuePage);
    auto& completePage = w->CreateObject("LevelComplete");
    complete = completePage.AddComponent<LevelCompletePage>();
    complete->LevelScore_V = AddText(*w, "LevelScore", &completePage);
    complete->BonusScore_V = AddText(*w, "BonusScore", &completePage);
    complete->TotalScore_V = AddText(*w, "TotalScore", &completePage);
    complete->Cash_Avail = AddText(*w, "Cash", &completePage);
    auto& failPage = w->CreateObject("LevelFail");
    fail = failPage.AddComponent<LevelFailPage>();
    // This text is what remains when the fail page finds no reason of its own to write, so a test
    // can tell "left alone" from "overwritten".
    failReason = AddText(*w, "FailReason", &failPage, "Level failed");
    fail->MatterReason = failReason;
    auto& pausePage = w->CreateObject("Pause");

    // The level manager hides the pages at its creation, so it comes in last, wired.
    auto& manager = w->CreateObject("GameManager");
    // The object stays inactive until the page pointers are set and ButtonsHandler is added, so
    // the manager's start-up code finds all of them in place when the object is switched on.
    manager.SetActive(false);
    gm = manager.AddComponent<GameManager>();
    gm->ContinuePage = &continuePage;
    gm->LevelComplete_UI = &completePage;
    gm->LevelFail_UI = &failPage;
    gm->Pause_UI = &pausePage;
    gm->Controls_UI = controls;
    buttons = manager.AddComponent<ButtonsHandler>();
    manager.SetActive(true);

    timer = w->CreateObject("Timer").AddComponent<GameTimerHandler>();
    // 100 s is far more than any test plays through, so the count-down runs out only where a test
    // lowers it.
    timer->mf_LevelCompleteTimer = 100;
    // One frame lets the new components start before a test touches them.
    w->Frame(kDt);
    GameManager::Is_GameStart = true;  // the drive has been handed over
  }

  // Class-wide fields outlive the test, as they outlive a scene: leave them as found.
  void TearDown() override {
    testing_support::ResetClassFields();
    StaticVariables::sv_LoadScene.clear();
  }
  void Run(double seconds) { testing_support::Run(*w, seconds); }
  // The continue page as the level opens it.
  void OpenContinue() {
    // The page fills its reason text once it is shown and a frame has run, so flags that should
    // decide the text are set before this call.
    gm->ContinuePage->SetActive(true);
    w->Frame(kDt);
  }
  std::string Reason() const { return resume->MatterReason->text; }
};

// Two reasons hold at once here, a hit and a finished count-down, which pins their order: the hit
// branch moves the ship and leaves the timer alone. Had the time-out branch run, the timer would
// read 50 and isTimerUpdate would be false.
TEST_F(LevelPages, ContinueAfterAHitPutsTheShipBackAndReleasesItTwoSecondsLater) {
  // The count-down has also run out and is held: the hit rule still wins.
  timer->mf_LevelCompleteTimer = 0;
  timer->isTimerUpdate = true;
  Trig_LC::IsHit = true;
  ShipController::shallowWater = true;
  gm->MyCarGui_Go();
  controls->SetActive(false);
  // The children are switched off one by one as well as their parent, because activeSelf looks at
  // an object's own flag: reactivating only the parent would leave these three false and fail the
  // later checks.
  for (GameObject* c : controls->children()) c->SetActive(false);
  OpenContinue();
  EXPECT_EQ(Reason(), "Do not hit ships and other objects!");

  resume->ContinueClick();
  EXPECT_FALSE(resume->gameObject().activeSelf());
  EXPECT_FALSE(Trig_LC::IsHit);
  Vec3 at = ship->transform.position();
  EXPECT_FLOAT_EQ(at.z, 60);
  EXPECT_FLOAT_EQ(at.x, 10);
  // The heading is compared as a direction and not as Euler angles, since different angles can
  // describe the same rotation.
  Vec3 turned = ship->transform.rotation() * engine::kForward;
  EXPECT_NEAR(turned.z, engine::kForward.z, 1e-5) << "rotation reset";
  EXPECT_TRUE(ship->GetComponent<ShipController>()->enabled());
  EXPECT_TRUE(controls->activeSelf());
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(controls->GetChild(k)->activeSelf()) << k;
  EXPECT_FALSE(controls->GetChild(3)->activeSelf()) << "only the first three controls come back";
  EXPECT_TRUE(timer->isTimerUpdate) << "the count-down stays held";
  EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, 0);

  // The two runs bracket the 2 s release: still held at 1.9 s, gone at 1.9 + 0.15 = 2.05 s. The
  // margins leave room for the length of a frame.
  Run(1.9);
  EXPECT_TRUE(ShipController::shallowWater) << "still held at 1.9 s";
  Run(0.15);
  EXPECT_FALSE(ShipController::shallowWater);
  EXPECT_TRUE(swipeCam->enabled());
  EXPECT_FALSE(viewCam->enabled());
}

TEST_F(LevelPages, ContinueAfterTheCountDownRanOutGivesFiftySeconds) {
  // Here the timer runs out by itself, so the test also covers the path from the count-down to the
  // page: 0.5 s left and 0.6 s played.
  timer->mf_LevelCompleteTimer = 0.5f;
  Run(0.6);  // the count-down opens the page itself
  ASSERT_TRUE(resume->gameObject().activeSelf());
  EXPECT_EQ(Reason(), "Sorry! Time-Out");
  // A true isTimerUpdate means the count-down is held, despite how the name reads; continuing sets
  // it back to false and the time runs again.
  EXPECT_TRUE(timer->isTimerUpdate);
  Run(0.5);
  EXPECT_TRUE(timer->isColorChange);

  resume->ContinueClick();
  EXPECT_FALSE(resume->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, 50);
  EXPECT_FALSE(timer->isTimerUpdate);
  w->Frame(kDt);
  EXPECT_FALSE(timer->isColorChange) << "the alert blinking stops on the next frame";
  Run(1);
  // The single frame above already used kDt of the new 50 s and the run uses one more second: 50 -
  // kDt - 1 = 49 - kDt.
  EXPECT_NEAR(timer->mf_LevelCompleteTimer, 49 - kDt, 1e-3);
}

TEST_F(LevelPages, ContinueAfterParkingWithoutAllStarsRunsTheCountDownAgain) {
  // The held count-down is what separates this case from a win. With no hit, no time-out and stars
  // missing, a continue gives time when the timer is held and wins the level when it is still
  // running, as the next test shows.
  timer->isTimerUpdate = true;  // the drop sequence held it
  timer->mf_LevelCompleteTimer = 37;
  OpenContinue();
  EXPECT_EQ(Reason(), "You did not collect all the stars!");
  resume->ContinueClick();
  EXPECT_FALSE(resume->gameObject().activeSelf());
  // The time is set, not added to: 37 becomes 50 and not 87.
  EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, 50);
  EXPECT_FALSE(timer->isTimerUpdate);
  EXPECT_FALSE(StaticVariables::sv_levelComplete);
}

// Nothing holds the count-down in this test, and only AllStarsCollected changes between the two
// clicks. With it true no branch of ContinueClick fits and the page stays open; with it false the
// same click wins the level.
TEST_F(LevelPages, ContinueWithNoReasonWinsAndWithOnlyAllStarsDoesNothing) {
  OpenContinue();
  // Set after the page has opened, so it affects the click and not the opening.
  GameManager::AllStarsCollected = true;
  resume->ContinueClick();
  EXPECT_TRUE(resume->gameObject().activeSelf()) << "no rule applies: the page stays";
  EXPECT_FALSE(StaticVariables::sv_levelComplete);

  GameManager::AllStarsCollected = false;
  resume->ContinueClick();
  EXPECT_FALSE(resume->gameObject().activeSelf());
  EXPECT_TRUE(StaticVariables::sv_levelComplete);
  EXPECT_TRUE(ShipController::shallowWater);
  EXPECT_TRUE(gm->LevelComplete_UI->activeSelf());
}

TEST_F(LevelPages, SkipIsAWinThatPaysOnceAndUnlocksTheNextLevel) {
  // The cash is read and not assumed, so the checks below depend only on the amount added.
  int before = StoreManager::GetCash();
  Trig_LC::IsHit = true;
  OpenContinue();
  resume->SkipLevel();
  EXPECT_TRUE(resume->isSkipLevel);
  EXPECT_FALSE(Trig_LC::IsHit);
  EXPECT_TRUE(ShipController::shallowWater);
  // The reward is paid when the complete page starts, not inside SkipLevel, so cash and "aa" are
  // checked only after a frame. The payment is the level score plus the bonus, 1000 + 500 = 1500.
  w->Frame(kDt);  // the complete page starts
  EXPECT_EQ(StoreManager::GetCash(), before + 1500);
  EXPECT_EQ(PrefStore::GetInt("aa"), 4);
  EXPECT_EQ(LevelCompletePage::Instance, complete);
  EXPECT_EQ(complete->LevelScore_V->text, "1000");
  EXPECT_EQ(complete->BonusScore_V->text, "500");
  EXPECT_EQ(complete->TotalScore_V->text, "1500");
  EXPECT_EQ(complete->Cash_Avail->text, std::to_string(before + 1500));

  // Shown again in the same scene (another win, or hidden and back): no second payment.
  complete->HideLevelComplete();
  // A frame passes with the page hidden, so the next win really shows it again.
  w->Frame(kDt);
  gm->LevelWin();
  Run(0.5);
  // This check gives the next two their meaning: the page is back on screen, yet cash and "aa"
  // have not moved.
  EXPECT_TRUE(complete->gameObject().activeSelf());
  EXPECT_EQ(StoreManager::GetCash(), before + 1500);
  EXPECT_EQ(PrefStore::GetInt("aa"), 4);
}

TEST_F(LevelPages, CompletePageSpringsItsTitlesThenButtonsInOnRealTime) {
  auto& title = w->CreateObject("Title", &complete->gameObject());
  auto& row = w->CreateObject("Row", &complete->gameObject());
  auto& button = w->CreateObject("Next", &complete->gameObject());
  // The lists are filled before LevelWin shows the page, so the page has them when it starts and
  // sets the first scales.
  complete->Panel_Tit = {&title};
  complete->Score_value = {&row};
  complete->Btns = {&button};
  // With timeScale at 0 scaled time stands still, so any growth seen below must come from unscaled
  // time.
  w->time.timeScale = 0;  // the page animates even with the game stopped
  gm->LevelWin();
  w->Frame(kDt);
  EXPECT_FLOAT_EQ(title.transform.localScale().x, 0);
  EXPECT_FLOAT_EQ(button.transform.localScale().x, 0);
  EXPECT_FLOAT_EQ(row.transform.localScale().x, 1) << "score rows are not animated";
  // The moment falls between the two delays: the title begins after 2/50 = 0.04 s and the button
  // after 4/30, about 0.133 s, so at 0.1 s one has grown and the other is still at 0.
  Run(0.1);  // the title waits 2/50 s, the button (1 + 1 + 2)/30 s
  EXPECT_GT(title.transform.localScale().x, 0);
  EXPECT_FLOAT_EQ(button.transform.localScale().x, 0);
  Run(0.6);
  EXPECT_NEAR(title.transform.localScale().x, 1, 1e-4);
  EXPECT_NEAR(button.transform.localScale().x, 1, 1e-4);
}

// The fail page picks its reason on its first frame, after CanceClick has already cleared the hit.
// A hit can therefore never be named on this path, and the reason comes from the time-out flag,
// then the stars, then the text of the scene.
TEST_F(LevelPages, GivingUpShowsTheFailPageWithTheReasonOfItsFirstFrame) {
  struct Case {
    bool hit, timeUp, allStars;
    const char* reason;
  };
  const Case cases[] = {
      {true, false, false, "You did not collect all the stars!"},  // giving up clears the hit first
      {true, false, true, "Level failed"},                         // ...and with all stars the scene text stays
      {false, true, false, "Sorry! Time-Out"},
      {false, false, false, "You did not collect all the stars!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Each case needs its own scene, because the one before leaves the level failed and its fail
    // page already started.
    SetUp();
    Trig_LC::IsHit = c.hit;
    // The time-out is set through the flag alone; the timer of the scene keeps its 100 s and plays
    // no part here.
    TimeManager::timerfalse = c.timeUp;
    GameManager::AllStarsCollected = c.allStars;
    OpenContinue();
    resume->CanceClick();
    EXPECT_FALSE(resume->gameObject().activeSelf());
    EXPECT_FALSE(Trig_LC::IsHit);
    EXPECT_TRUE(StaticVariables::sv_levelFailed);
    w->Frame(kDt);
    EXPECT_TRUE(fail->gameObject().activeSelf());
    EXPECT_EQ(failReason->text, c.reason);
  }
}

// The counterpart of giving up: LevelFail is called directly, so nothing clears IsHit before the
// page starts and the hit is the reason shown.
TEST_F(LevelPages, FailPageNamesAHitWhenItStartsWhileTheHitIsStillSet) {
  Trig_LC::IsHit = true;
  gm->LevelFail();
  w->Frame(kDt);
  EXPECT_EQ(failReason->text, "Do not hit ships and other objects!");
}

TEST_F(LevelPages, PauseStopsCountDownsAndSequencesUntilResume) {
  // A hit continue leaves a 2 s release pending; pausing half-way holds it.
  Trig_LC::IsHit = true;
  OpenContinue();
  resume->ContinueClick();
  // One of the two seconds before the release is used up here; the other has to survive the pause.
  Run(1);
  float left = timer->mf_LevelCompleteTimer;
  // Set by hand so that the level counts as running when pause is pressed, and so that the checks
  // see pause clear the flag and resume restore it.
  GameManager::Is_GameStart = true;

  buttons->Pause_Pressed();
  EXPECT_EQ(w->time.timeScale, 0);
  EXPECT_FALSE(GameManager::Is_GameStart);
  EXPECT_TRUE(gm->Pause_UI->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  // Frames go on for 5 s while no scaled time passes. That is longer than both the rest of the
  // release and the wait after resuming, so a sequence on real time would show up.
  Run(5);
  EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, left);
  EXPECT_TRUE(ShipController::shallowWater) << "the pending release waits";

  buttons->Resume_Pressed();
  EXPECT_EQ(w->time.timeScale, 1);
  EXPECT_TRUE(GameManager::Is_GameStart);
  EXPECT_FALSE(gm->Pause_UI->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  // The release counts played time only: 1 + 0.9 = 1.9 s keeps it held, and 0.2 s more makes 2.1 s
  // and lets go.
  Run(0.9);
  EXPECT_TRUE(ShipController::shallowWater);
  Run(0.2);
  EXPECT_FALSE(ShipController::shallowWater);
  // 1.1 s have been played since left was taken, so a fall of more than 1 s proves that the
  // count-down runs again.
  EXPECT_LT(timer->mf_LevelCompleteTimer, left - 1);
}

TEST_F(LevelPages, EscapeOrPPausesARunningLevelAndResumesAPausedOne) {
  w->input.QueueKey("Escape", true);
  w->Frame(kDt);
  EXPECT_EQ(w->time.timeScale, 0);
  EXPECT_TRUE(gm->Pause_UI->activeSelf());
  w->input.QueueKey("Escape", false);
  // P resumes what Escape paused, so either key works in both directions. Escape is let go in the
  // same frame, so that its next press below counts as a new one.
  w->input.QueueKey("P", true);
  w->Frame(kDt);
  EXPECT_EQ(w->time.timeScale, 1);
  EXPECT_FALSE(gm->Pause_UI->activeSelf());
  EXPECT_TRUE(GameManager::Is_GameStart);

  // Not over a page of the level, by key or by button: resuming must not hand a failed
  // level back.
  gm->LevelFail();
  ASSERT_TRUE(gm->LevelFail_UI->activeSelf());
  w->input.QueueKey("P", false);
  w->input.QueueKey("Escape", true);
  w->Frame(kDt);
  EXPECT_EQ(w->time.timeScale, 1);
  EXPECT_FALSE(gm->Pause_UI->activeSelf());
  // The button takes a different way in than the key, so the block over a level page has to hold
  // in Pause_Pressed too.
  w->FindComponent<ButtonsHandler>()->Pause_Pressed();
  EXPECT_EQ(w->time.timeScale, 1);
  EXPECT_FALSE(gm->Pause_UI->activeSelf());
  EXPECT_FALSE(GameManager::Is_GameStart);
}

TEST_F(LevelPages, LeavingGoesThroughTheLoadingScreen) {
  // One row for each way out of the level: the two mode values before the press, the press itself,
  // and the scene and flags expected after it.
  struct Case {
    const char* name;
    int transport, passenger;
    std::function<void(ButtonsHandler&)> press;
    const char* next;  // empty: no scene change
    bool goToLvl, goToMenu;
  };
  // The rows pin the order of the modes: with both values at 1 a replay loads Transport, and with
  // both at 0 it changes nothing. sv_goToLvl is expected only for Next and sv_goToMenu only for
  // Home_L.
  const Case cases[] = {
      {"replay passenger", 0, 1, [](ButtonsHandler& b) { b.Replay_Pressed(); }, "Passengers", false, false},
      {"replay transport first", 1, 1, [](ButtonsHandler& b) { b.Replay_Pressed(); }, "Transport", false, false},
      {"replay without a mode", 0, 0, [](ButtonsHandler& b) { b.Replay_Pressed(); }, "", false, false},
      {"next", 0, 1, [](ButtonsHandler& b) { b.Next_Pressed(); }, "MenuScene", true, false},
      {"home from pause", 0, 1, [](ButtonsHandler& b) { b.Home_Pressed(); }, "MenuScene", false, false},
      {"home from a result page", 0, 1, [](ButtonsHandler& b) { b.Home_L(); }, "MenuScene", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The modes are written after SetUp, which opens a new store and sets Passenger to 1 itself.
    PrefStore::SetInt("Transport", c.transport);
    PrefStore::SetInt("Passenger", c.passenger);
    // Pausing first puts timeScale at 0, so the check for 1 at the end shows that leaving restored
    // it.
    buttons->Pause_Pressed();
    std::string scene = w->sceneName();
    c.press(*buttons);
    w->Frame(kDt);
    EXPECT_EQ(StaticVariables::sv_goToLvl, c.goToLvl);
    EXPECT_EQ(StaticVariables::sv_goToMenu, c.goToMenu);
    EXPECT_EQ(StaticVariables::my_levelSelectedP, 3) << "the same level";
    if (*c.next) {
      // A change of level takes two steps: the world goes to Loading, and sv_LoadScene holds the
      // scene that comes after it.
      EXPECT_EQ(StaticVariables::sv_LoadScene, c.next);
      EXPECT_EQ(w->sceneName(), "Loading");
    } else {
      EXPECT_EQ(w->sceneName(), scene);
    }
    if (std::string(c.name) != "next") {
      EXPECT_EQ(w->time.timeScale, 1);
    }
  }
}

}  // namespace

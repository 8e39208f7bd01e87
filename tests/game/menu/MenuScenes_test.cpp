// The menu, the level pages and the ship screens on their real scenes, run in-process: what
// each button does to the saved progress, the shared state and what the screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Platform.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/BuildSettings.h"
#include "engine/motion/WaypointMover.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/level/ButtonsHandler.h"
#include "game/menu/FreeCoinsPage.h"
#include "game/menu/LevelSelectionManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/NameFeild.h"
#include "game/menu/ShipSelectionManager.h"
#include "game/menu/ThemeSelection.h"
#include "game/menu/shipSelectionPassenger.h"
#include "game/menu/shipSelectionTransport.h"
#include "game/presentation/skibokschange.h"
#include "game/scenes/GameConfigs.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::GameObject;
using engine::PrefStore;

namespace {

using testing_support::kDt;

// Every test plays a real scene in a fresh World, while the progress in PrefStore and the static
// fields live outside it. Calling Open a second time in one test therefore acts as a restart of
// the game with the saved progress kept.
class MenuScenes : public ::testing::Test {
 protected:
  // Static fields and the store belong to the whole process, so both are put back here; otherwise
  // coins, modes or open levels from one test would decide the result of the next.
  void SetUp() override {
    testing_support::ResetClassFields();
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    PrefStore::OpenInMemory();
    StaticVariables::sv_LoadScene.clear();
  }
  void TearDown() override {
    // The world goes before the store closes, so no component is left alive without the store it
    // reads.
    world.reset();
    PrefStore::Close();
  }
  // Builds the new world before the old one is dropped by the assignment, then installs the
  // platform and starts the scene. References and pointers taken from an earlier Open are dead
  // afterwards and must be fetched again.
  void Open(const char* scene, engine::AdMode ads = engine::AdMode::Ready) {
    world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    engine::Options options;
    options.headless = true;
    // Any mode other than Ready and None turns into "fail".
    options.ads = ads == engine::AdMode::Ready ? "ready" : ads == engine::AdMode::None ? "none" : "fail";
    engine::InstallPlatform(*world, options);
    // The start-up object comes with every run and stays: the adverts go through it. Switched
    // off, so it does not load the menu over the scene under test.
    world->CreateObject("GameConfigs").AddComponent<GameConfigs>()->SetEnabled(false);
    world->StartScene(scene);
    Run(kDt);
  }
  void Run(double seconds) { testing_support::Run(*world, seconds); }
  // Finds switched-off objects too, since much of the menu starts hidden. A missing name is
  // recorded as a failure and null is returned, so the caller decides whether it can go on.
  GameObject* Get(const char* name) {
    GameObject* o = world->FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  // False for a missing object as well, but a misspelt name cannot slip through an EXPECT_FALSE,
  // because Get has already failed the test.
  bool Shown(const char* name) { return Get(name) && Get(name)->activeInHierarchy(); }
  std::string TextOf(const char* name) { return Get(name)->GetComponent<engine::Text>()->text; }
  template <class T>
  T& On(const char* object) {
    T* t = Get(object) ? Get(object)->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << object;
    return *t;
  }
  // Looks a component up by type in the current world. Tests call it again after each Open, as the
  // former component went with its world.
  template <class T>
  T& The() {
    T* t = world->FindComponent<T>();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  std::unique_ptr<engine::World> world;
};

// --- the menu

TEST_F(MenuScenes, AFreshStartShowsTheMainPageAndTheDailyGiftThreeSecondsLater) {
  Open("MenuScene");
  EXPECT_TRUE(Shown("MainPage"));
  EXPECT_EQ(TextOf("Coins"), "0");
  // The gift is due at three seconds: still hidden just after 2.8, and up by about 3.2.
  Run(2.8);
  EXPECT_FALSE(Shown("DailyBonusPage"));
  Run(0.4);
  EXPECT_TRUE(Shown("DailyBonusPage"));
  EXPECT_EQ(PrefStore::GetInt("DailyBonusIndex"), 1);
  The<ButtonsHandler>();  // the menu's buttons are there
}

TEST_F(MenuScenes, AReturnFromALevelOpensTheLevelPageOfItsModeAndSkipsTheGift) {
  struct Case {
    int transport, passenger;
    const char* page;
  } cases[] = {
      {1, 0, "TransportLevelPage"}, {0, 1, "PassengerLevelPage"}, {1, 1, "TransportLevelPage"}, {0, 0, "MainPage"}};
  // The store carries over between the cases, so each one writes both mode flags. With both set
  // the transport page wins, and with neither the main page stays.
  for (const Case& c : cases) {
    PrefStore::SetInt("Transport", c.transport);
    PrefStore::SetInt("Passenger", c.passenger);
    // Has to be raised again for each case, because the menu clears it as it starts.
    StaticVariables::sv_goToLvl = true;
    Open("MenuScene");
    EXPECT_FALSE(StaticVariables::sv_goToLvl) << c.page;
    Run(0.7);
    EXPECT_TRUE(Shown(c.page)) << c.page;
    // Together with the 0.7 seconds above this goes well past the third second, when a fresh start
    // would bring up the gift.
    Run(4);
    EXPECT_FALSE(Shown("DailyBonusPage")) << "no gift on a return, " << c.page;
  }
  // The other way back from a level: this flag is used up in the same manner, but the main page is
  // there at once.
  StaticVariables::sv_goToMenu = true;
  Open("MenuScene");
  EXPECT_FALSE(StaticVariables::sv_goToMenu);
  EXPECT_TRUE(Shown("MainPage"));
}

// A stored first-run mark stands in for one press: with it the advert comes on the third press,
// without it on the fourth, and on later presses too.
TEST_F(MenuScenes, PlayCountsItsFirstPressesThenAsksForTheMenuAdvert) {
  struct Case {
    bool storedOne;  // the start-up scene's first-run mark
    std::vector<bool> advert;
  } cases[] = {{true, {false, false, true, true}}, {false, {false, false, false, true}}};
  for (const Case& c : cases) {
    if (c.storedOne)
      PrefStore::SetInt("isFirstTime", 1);
    else
      PrefStore::Close(), PrefStore::OpenInMemory();
    Open("MenuScene");
    auto* ads = world->GetSystem<engine::AdsService>();
    for (size_t press = 0; press < c.advert.size(); ++press) {
      The<ButtonsHandler>().Play_M_Pressed();
      Run(0.1);
      EXPECT_EQ(ads->showing(), c.advert[press]) << "press " << press + 1 << (c.storedOne ? " from 1" : " from none");
      // Four seconds outlast the advert, so showing() at the next press speaks for that press
      // alone.
      Run(4);  // the advert, if any, ends
    }
    EXPECT_TRUE(Shown("ModePage"));
  }
}

TEST_F(MenuScenes, TheSoundSwitchIsKeptAndReallyMutes) {
  Open("MenuScene");
  EXPECT_EQ(PrefStore::GetString("Sound"), "On");
  EXPECT_TRUE(Get("SoundOffFace")->activeSelf()) << "the face that turns the sound off shows while it is on";
  MenuManager::Instance->SwitchSound();
  EXPECT_EQ(PrefStore::GetString("Sound"), "Off");
  EXPECT_EQ(engine::AudioListener::volume, 0);
  EXPECT_TRUE(Get("SoundOnFace")->activeSelf());
  // The next start of the menu keeps the game muted and says so.
  engine::AudioListener::volume = 1;
  // The store still says Off while the volume was put back to 1 by hand, so only the menu's own
  // start can bring it down to 0.
  Open("MenuScene");
  EXPECT_EQ(PrefStore::GetString("Sound"), "Off");
  EXPECT_EQ(engine::AudioListener::volume, 0);
  EXPECT_TRUE(Get("SoundOnFace")->activeSelf());
  // Instance is read afresh here: the second Open brought its own manager.
  MenuManager::Instance->SwitchSound();
  EXPECT_EQ(PrefStore::GetString("Sound"), "On");
  EXPECT_EQ(engine::AudioListener::volume, 1);
}

TEST_F(MenuScenes, TheModeButtonsSetOneModeAndTheCoinsDoubleAtTheTwoTimesButton) {
  // Both modes start on, so each button has to clear the other flag and not merely set its own: 1
  // and 1 become 0 and 1, then 1 and 0.
  PrefStore::SetInt("Transport", 1);
  PrefStore::SetInt("Passenger", 1);
  Open("MenuScene");
  auto& modes = On<ThemeSelection>("ModePage");
  modes.PassengerClick();
  EXPECT_EQ(PrefStore::GetInt("Transport"), 0);
  EXPECT_EQ(PrefStore::GetInt("Passenger"), 1);
  Run(0.7);
  EXPECT_TRUE(Shown("PassengerLevelPage"));
  modes.TransPortClick();
  EXPECT_EQ(PrefStore::GetInt("Transport"), 1);
  EXPECT_EQ(PrefStore::GetInt("Passenger"), 0);
  PrefStore::SetInt("IngameCash", 200);
  MenuManager::Instance->TwoXCoinsMenu();
  // Going from 200 to 1700 is a gain of 1500; doubling would have given 400.
  EXPECT_EQ(PrefStore::GetInt("IngameCash"), 1700);
  EXPECT_EQ(TextOf("Coins"), "1700");
}

TEST_F(MenuScenes, TheMenuShipSetsSailFifteenSecondsInOrWhenPlayIsPressed) {
  // Each way of setting sail gets its own start of the menu. Untouched, the ship waits out the
  // fifteen seconds; a press moves it within a tenth of one.
  for (bool press : {false, true}) {
    Open("MenuScene");
    auto* mover = Get("MenuShipCarrier")->GetComponent<engine::WaypointMover>();
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(Shown("MenuShipWake"));
    if (press) The<ButtonsHandler>().Play_M_Pressed();
    Run(press ? 0.1 : 15.1);
    EXPECT_TRUE(mover->enabled()) << press;
    EXPECT_TRUE(Shown("MenuShipWake"));
  }
}

// --- the level pages

TEST_F(MenuScenes, AFreshLevelPageOpensLevelOneWithTheVideoButtonUnderLevelTwo) {
  Open("MenuScene");
  // "a" counts the open transport levels and "aa" the passenger ones. An empty store is filled
  // with 1 for both.
  EXPECT_EQ(PrefStore::GetInt("a"), 1);
  EXPECT_EQ(PrefStore::GetInt("aa"), 1);
  EXPECT_FALSE(Get("Level1")->FindChild("Lock")->activeSelf());
  // The first and the last locked level of each page stand for those between.
  for (const char* locked : {"Level2", "Level10", "LevelP2", "LevelP10"})
    EXPECT_TRUE(Get(locked)->FindChild("Lock")->activeSelf()) << locked;
  // The video button hangs under the first locked level, one past the stored count: 1 puts it
  // under Level2, 3 under Level4.
  EXPECT_EQ(Get("VideoButtonT")->parent(), Get("Level2"));
  EXPECT_EQ(Get("VideoButtonP")->parent(), Get("LevelP2"));
}

TEST_F(MenuScenes, ChoosingALevelRecordsItAndGoesToTheShipScreenOfTheMode) {
  PrefStore::SetInt("a", 2);
  PrefStore::SetInt("aa", 1);
  Open("MenuScene");
  auto& levels = The<LevelSelectionManager>();
  levels.SelectLevel(3);
  // A frame is run so that a scene change, had one been asked for, would show.
  Run(kDt);
  EXPECT_EQ(world->sceneName(), "MenuScene") << "a locked level does nothing";
  EXPECT_EQ(StaticVariables::my_levelSelected, 0);
  levels.SelectLevel(2);
  // No frame runs from here to the last passenger choice. A choice only records the wanted scene
  // and the change comes with the next frame, so several can be tried on the same page.
  EXPECT_EQ(StaticVariables::my_levelSelected, 2);
  EXPECT_EQ(PrefStore::GetInt("Transport"), 1);
  EXPECT_EQ(StaticVariables::sv_LoadScene, "ShipSelectT");
  // This static follows the chosen transport level, 2 and then 1.
  EXPECT_EQ(skibokschange::world, 2);
  levels.SelectLevel(1);
  EXPECT_EQ(skibokschange::world, 1);
  // A passenger level with transport still set goes to the transport ship screen.
  levels.SelectLevelP(1);
  EXPECT_EQ(StaticVariables::my_levelSelectedP, 1);
  EXPECT_EQ(StaticVariables::sv_LoadScene, "ShipSelectT");
  PrefStore::SetInt("Transport", 0);
  levels.SelectLevelP(1);
  EXPECT_EQ(StaticVariables::sv_LoadScene, "ShipSelectP");
  Run(kDt);
  // The ship screen is not entered directly: the loading scene comes first, while sv_LoadScene
  // holds the name of the target.
  EXPECT_EQ(world->sceneName(), "Loading");
}

TEST_F(MenuScenes, AVideoWatchedToTheEndUnlocksTheNextLevelAndMovesItsButtonOn) {
  PrefStore::SetInt("a", 4);
  PrefStore::SetInt("aa", 10);
  Open("MenuScene");
  auto& levels = The<LevelSelectionManager>();
  levels.Videobtn();  // a video is loaded at the start of the menu: it plays
  // Long enough for the video to play out and the reward to arrive. The count goes from 4 to 5 and
  // the button moves from Level5 to Level6.
  Run(3.5);
  EXPECT_EQ(PrefStore::GetInt("a"), 5);
  EXPECT_FALSE(Get("Level5")->FindChild("Lock")->activeSelf());
  EXPECT_TRUE(Get("Level6")->FindChild("Lock")->activeSelf());
  EXPECT_EQ(Get("VideoButtonT")->parent(), Get("Level6"));
  EXPECT_FALSE(Shown("VideoButtonP")) << "ten passenger levels open: no video button";

  // The advert events are handed straight to the handler from here on. Of the three kinds sent,
  // RewardEarned alone opens a level.
  levels.OnRewardedEvent(engine::AdEvent::Closed, "");  // closed early: nothing
  levels.OnRewardedEvent(engine::AdEvent::Error, "no video loaded");
  EXPECT_EQ(PrefStore::GetInt("a"), 5);
  // From 9 the reward opens the tenth and last level. No locked level is left for the button to
  // hang under, so it is switched off.
  PrefStore::SetInt("a", 9);
  levels.OnRewardedEvent(engine::AdEvent::RewardEarned, "reward");
  EXPECT_EQ(PrefStore::GetInt("a"), 10);
  EXPECT_FALSE(Get("VideoButtonT")->activeSelf());
  // This flag sends the reward to the passenger levels. Being static it would outlive the test's
  // world, so it is lowered again at the end.
  LevelSelectionManager::isLevelUnlockP = true;
  levels.OnRewardedEvent(engine::AdEvent::RewardEarned, "reward");
  EXPECT_EQ(PrefStore::GetInt("aa"), 10) << "at ten nothing changes";
  LevelSelectionManager::isLevelUnlockP = false;
}

TEST_F(MenuScenes, WithNoVideoToShowTheVideoButtonChangesNothing) {
  PrefStore::SetInt("a", 3);
  Open("MenuScene", engine::AdMode::None);
  The<LevelSelectionManager>().Videobtn();
  // Waits longer than a video lasts, so a reward arriving late would be caught as well.
  Run(4);
  EXPECT_EQ(PrefStore::GetInt("a"), 3);
  EXPECT_EQ(Get("VideoButtonT")->parent(), Get("Level4"));
}

TEST_F(MenuScenes, TheSingleLevelViewShowsTheHighestOpenLevelAndLeadsToTheShowroom) {
  // Six open levels make Level6 the one shown, while lvlNumber counts from zero and holds 5.
  PrefStore::SetInt("a", 6);
  Open("MenuScene");
  MenuManager::Instance->SelectLVLVisible();
  auto& levels = The<LevelSelectionManager>();
  levels.OpenSingleView();
  Run(1.7);
  EXPECT_TRUE(Shown("SingleView"));
  EXPECT_TRUE(Shown("Level6"));
  EXPECT_FALSE(Shown("Level1"));
  auto* swipe = world->Find("Swipe_BS")->GetComponent<engine::AudioSource>();
  size_t swipes = swipe->played().size();
  levels.NextTruck();  // from 5 only the sound and the level number change
  EXPECT_EQ(LevelSelectionManager::lvlNumber, 5);
  EXPECT_EQ(levels.LevelNo, 6);
  EXPECT_EQ(swipe->played().size(), swipes + 1);
  levels.PrevTruck();
  EXPECT_EQ(levels.LevelNo, 5);
  EXPECT_TRUE(Shown("Level5"));
  // Set by hand to reach the step that does nothing. The two swipes counted below are those of the
  // earlier step forward and step back.
  LevelSelectionManager::lvlNumber = 2;
  levels.NextTruck();
  EXPECT_EQ(swipe->played().size(), swipes + 2) << "from 2 nothing, not even the sound";
  levels.GotoShipSelection();
  // The chosen level follows LevelNo, which the step back left at 5, and not lvlNumber, which was
  // just set to 2.
  EXPECT_EQ(StaticVariables::my_levelSelected, 5);
  EXPECT_EQ(StaticVariables::sv_LoadScene, "ShipSelect");
  levels.CloseSingleView();
  // Closing brings the hidden levels back and leaves them at their normal size.
  EXPECT_TRUE(Shown("Level1"));
  EXPECT_EQ(Get("Level1")->transform.localScale().x, 1);
}

// --- free coins and the name

TEST_F(MenuScenes, EachSocialRewardPaysOnceEverAndDimsItsButton) {
  Open("MenuScene");
  MenuManager::Instance->ShowFreeCoinsPage();
  Run(0.1);
  auto& page = The<FreeCoinsPage>();
  EXPECT_EQ(PrefStore::GetString("DownloadGame"), "Newgame");
  EXPECT_EQ(page.DownLoad_Btn->color.a, 1) << "bright the first time";
  page.Fb_Like();
  // The second like adds nothing: the stored "Done" marks the reward as taken, and the button
  // fades to half.
  page.Fb_Like();
  EXPECT_EQ(PrefStore::GetInt("IngameCash"), 1000);
  EXPECT_EQ(PrefStore::GetString("Fblike"), "Done");
  EXPECT_EQ(page.FB_Btn->color.a, 0.5f);
  page.Subscribe();
  page.Follow();
  page.Follow();
  page.DownLoadFreeGame();
  // The like gave 1000; the subscription, the follow and the download bring 2000 more between
  // them.
  EXPECT_EQ(PrefStore::GetInt("IngameCash"), 3000);
  page.HidePage();
  EXPECT_TRUE(Shown("MainPage"));
  // No frame is run after HidePage, so the page refreshes the coin line itself as it closes.
  EXPECT_EQ(TextOf("Coins"), "3000");
  Open("MenuScene");  // a later run: every button taken is dimmed, the download one too
  MenuManager::Instance->ShowFreeCoinsPage();
  Run(0.1);
  // The earlier page reference belonged to the first world, so the page is looked up again. The
  // new buttons can only know from the store that they were used.
  for (auto* button :
       {&The<FreeCoinsPage>().FB_Btn, &The<FreeCoinsPage>().Follow_Btn, &The<FreeCoinsPage>().DownLoad_Btn})
    EXPECT_EQ((*button)->color.a, 0.5f);
}

TEST_F(MenuScenes, TheNameFieldTakesANewNameAndNeverKeepsAnEmptyOne) {
  Open("MenuScene");
  MenuManager::Instance->Settings_Come();
  Run(0.1);
  auto& name = On<NameFeild>("NameRow");
  EXPECT_EQ(TextOf("NameMain"), "") << "no stored name: an empty field";
  name.OnkeyButtons();
  // Typed text waits in the input queue until a frame takes it, hence a short run before each
  // check.
  world->input.QueueText({engine::TextEvent::Kind::Insert, "Jo"});
  Run(0.1);
  EXPECT_EQ(TextOf("NameMain"), "Jo");
  world->input.QueueText({engine::TextEvent::Kind::Insert, "ão"});
  // Typing alone changes only what is shown; Done ends the edit and writes the name, here joined
  // from two pieces, the second with a letter outside ASCII.
  world->input.QueueText({engine::TextEvent::Kind::Done, {}});
  Run(0.1);
  EXPECT_EQ(PrefStore::GetString("DriverName"), "João");
  name.OnkeyButtons();
  Run(0.1);
  EXPECT_EQ(TextOf("NameMain"), "") << "the edit button clears the field";
  // Blanks alone count as an empty name, so Done drops them and restores the stored one.
  world->input.QueueText({engine::TextEvent::Kind::Insert, "   "});
  world->input.QueueText({engine::TextEvent::Kind::Done, {}});
  Run(0.1);
  EXPECT_EQ(PrefStore::GetString("DriverName"), "João") << "an empty name is never written";
  EXPECT_EQ(TextOf("NameMain"), "João") << "and the stored one comes back";
}

// --- the ship screens

TEST_F(MenuScenes, TheModeShipScreensStepRoundTheirShipsAndBuyOnlyWhatTheCoinsCover) {
  struct Case {
    const char* scene;
    int ships;
    const char* owned;
  } cases[] = {{"ShipSelectT", 4, "BusStatus"}, {"ShipSelectP", 10, "ShipStatus"}};
  for (const Case& c : cases) {
    // Coins and bought ships live in the store, so the second screen needs an empty one.
    PrefStore::Close();
    PrefStore::OpenInMemory();
    Open(c.scene);
    EXPECT_EQ(PrefStore::GetInt(std::string(c.owned) + "1"), 1) << c.scene;
    EXPECT_TRUE(Shown("Ship1"));
    EXPECT_TRUE(Shown("SelectButton"));
    // Both scenes are driven through this one type, which is why the same steps fit four ships and
    // ten.
    auto& screen = The<ModeShipScreen>();
    screen.PrevClick();
    EXPECT_TRUE(Shown(("Ship" + std::to_string(c.ships)).c_str())) << "back from the first is the last";
    screen.NextClick();
    EXPECT_TRUE(Shown("Ship1")) << "on from the last is the first";
    screen.NextClick();
    // Index 1 is the second ship: prices count from zero, while the object names and the owned
    // keys count from one.
    int price = screen.carsPrice[1];
    // One coin short is refused and nothing is taken; the exact price below is enough and leaves
    // 0.
    PrefStore::SetInt("IngameCash", price - 1);
    screen.BuyBtnFun();
    EXPECT_TRUE(Shown("NotEnough"));
    EXPECT_EQ(PrefStore::GetInt("IngameCash"), price - 1);
    Run(2.1);
    EXPECT_FALSE(Shown("NotEnough"));
    PrefStore::SetInt("IngameCash", price);
    screen.BuyBtnFun();
    EXPECT_EQ(PrefStore::GetInt("IngameCash"), 0);
    EXPECT_EQ(PrefStore::GetInt(std::string(c.owned) + "2"), 1);
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("BuyButton"));
  }
  PrefStore::SetInt("Transport", 1);
  // The open screen is still the passenger one, yet the Transport flag decides where Play leads.
  // The choice is stored counting from zero, so the second ship is 1.
  The<ModeShipScreen>().Play();
  EXPECT_EQ(PrefStore::GetInt("SelectShip"), 1);
  EXPECT_EQ(StaticVariables::sv_LoadScene, "Transport");
}

TEST_F(MenuScenes, AStoredChoiceTheScreenHasNoShipForStartsAtTheFirst) {
  // Four ships have indexes 0 to 3, so a stored 7 falls back to 0 instead of pointing past the
  // last.
  PrefStore::SetInt("SelectBus", 7);  // the showroom sails ships this screen does not sell
  Open("ShipSelectT");
  EXPECT_EQ(The<ModeShipScreen>().busSelector, 0);
  EXPECT_TRUE(Shown("Ship1"));
}

TEST_F(MenuScenes, TheShowroomSellsFromThePriceTableAndStopsAtItsEnds) {
  PrefStore::SetInt("Transport", 1);
  Open("ShipSelect");
  auto& room = The<ShipSelectionManager>();
  // One character for each of the ten ships, 1 for owned. Buying the second ship turns the second
  // character into 1.
  EXPECT_EQ(PrefStore::GetString("Totalshipsunlocked"), "1000000000");
  EXPECT_FALSE(Shown("PrevShip"));
  room.NextTruck();
  EXPECT_EQ(TextOf("PriceLine"), "2500 Cash");
  EXPECT_EQ(TextOf("ShipName"), "CARNIVAL LIBERTY");
  room.Checkpurchase();  // no coins: nothing
  EXPECT_EQ(PrefStore::GetString("Totalshipsunlocked"), "1000000000");
  PrefStore::SetInt("IngameCash", 2500);
  room.Checkpurchase();
  EXPECT_EQ(PrefStore::GetInt("IngameCash"), 0);
  EXPECT_EQ(PrefStore::GetString("Totalshipsunlocked"), "1100000000");
  EXPECT_EQ(TextOf("PriceLine"), "");
  // The same call has two meanings: on a ship not yet owned it buys, on an owned one it sets off
  // for the level.
  room.Checkpurchase();
  EXPECT_EQ(StaticVariables::my_shipSelected, 2);
  // The same ship is kept in two ways: my_shipSelected counts from one and holds 2, SelectBus
  // counts from zero and holds 1.
  EXPECT_EQ(PrefStore::GetInt("SelectBus"), 1) << "the level sails the ship chosen here";
  EXPECT_EQ(StaticVariables::sv_LoadScene, "Transport");
  // Twelve steps are more than the ten ships, so the showroom must stop at the end; the mode
  // screens go round instead.
  for (int i = 0; i < 12; ++i) room.NextTruck();
  EXPECT_EQ(ShipSelectionManager::mi_truckNumber, 10);
  EXPECT_FALSE(Shown("NextShip"));
  for (int i = 0; i < 12; ++i) room.PrevTruck();
  EXPECT_EQ(ShipSelectionManager::mi_truckNumber, 1);
  EXPECT_FALSE(Shown("PrevShip"));
  EXPECT_TRUE(Shown("NextShip"));
}

}  // namespace

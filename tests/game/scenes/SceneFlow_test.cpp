// Start-up and the loading screen, played through the real game data headless.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include <set>
#include "engine/app/Runner.h"
#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/scenes/FactPage.h"
#include "game/scenes/GameConfigs.h"
#include "support/Play.h"

namespace {

// Gives back one JSON object per frame, keyed by the names passed to --watch, after checking that
// the game exited with 0.
std::vector<nlohmann::json> Play(std::vector<std::string> args) {
  auto result = testing_support::Play(std::move(args));
  EXPECT_EQ(result.exitCode, 0);
  return result.frames;
}

TEST(SceneFlow, FirstLaunchMarksTheFirstRunAndOpensTheMenuAfterOneSecond) {
  auto frames = Play({"--seconds", "3", "--watch", "scene,pref:isFirstTime"});
  ASSERT_EQ(frames.size(), 180u);
  // Holds the time of the first menu frame only. If the menu never opens it stays -1 and fails the
  // check near 1.0, whose tolerance is one frame.
  double menuAt = -1;
  for (auto& f : frames) {
    EXPECT_NE(f["scene"], "Loading") << "the menu comes directly, not through the loading screen";
    if (menuAt < 0 && f["scene"] == "MenuScene") menuAt = f["t"].get<double>();
  }
  EXPECT_EQ(frames.front()["scene"], "Startup");
  EXPECT_EQ(frames.front()["pref:isFirstTime"], 1);
  EXPECT_NEAR(menuAt, 1.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(frames.back()["scene"], "MenuScene");
}

TEST(SceneFlow, LaterLaunchesKeepTheStoredFirstRunCount) {
  // Two frames are enough, as the first-launch test finds the mark already in its first frame. A
  // start-up that wrote it again would show 1 here.
  auto frames = Play({"--pref", "isFirstTime=3", "--frames", "2", "--watch", "pref:isFirstTime"});
  EXPECT_EQ(frames.back()["pref:isFirstTime"], 3);
}

TEST(SceneFlow, LoadingScreenShowsTwoSecondsAndNeverPassesNinetyPercentBeforeTheSwitch) {
  auto frames = Play({"--set", "sv_LoadScene=MenuScene", "--scene", "Loading", "--seconds", "3", "--watch",
                      "scene,text:LoadingText,obj:BarFill.Image.fillAmount"});
  EXPECT_EQ(frames.front()["text:LoadingText"], "Loading 0 %");
  double switchedAt = -1;
  for (auto& f : frames) {
    if (f["scene"] == "Loading") {
      std::string text = f["text:LoadingText"];
      // Skips the eight characters of "Loading "; stoi then stops at the space before the sign, so
      // "Loading 45 %" gives 45.
      int percent = std::stoi(text.substr(8));
      EXPECT_LE(percent, 90) << text;
      EXPECT_LE(f["obj:BarFill.Image.fillAmount"].get<double>(), 0.9 + 1e-6);
    } else if (switchedAt < 0) {
      // Taken once, at the first frame outside the loading scene. Without a switch it stays -1 and
      // fails the lower bound of 2.0.
      switchedAt = f["t"].get<double>();
      EXPECT_EQ(f["scene"], "MenuScene");
    }
  }
  EXPECT_GE(switchedAt, 2.0);
  EXPECT_LT(switchedAt, 2.2) << "a load that finishes at once switches right after the two seconds";
}

TEST(SceneFlow, EmptyTargetLeavesTheLoadingScreenWaiting) {
  auto frames =
      Play({"--set", "sv_LoadScene=", "--scene", "Loading", "--seconds", "3", "--watch", "scene,text:LoadingText"});
  // Three seconds is well past the two after which a named target is switched to, so the last
  // frame shows that neither the scene nor the percentage has moved.
  EXPECT_EQ(frames.back()["scene"], "Loading");
  EXPECT_EQ(frames.back()["text:LoadingText"], "Loading 0 %");
}

TEST(GameConfigs, ShowsAnInterstitialOnlyForTheKnownPlacements) {
  struct Case {
    const char* placement;
    engine::AdMode mode;
    bool shown;
  } cases[] = {{"busselection", engine::AdMode::Ready, true},
               {"pause", engine::AdMode::Ready, true},
               {"shop", engine::AdMode::Ready, false},
               {"", engine::AdMode::Ready, false},
               {"menu", engine::AdMode::None, false}};
  for (auto& c : cases) {
    // A new world and service per case keep an advert shown in one case from counting as showing
    // in the next.
    engine::World world;
    auto& ads = world.AddSystem<engine::AdsService>(c.mode);
    auto* configs = world.CreateObject("GameConfigs").AddComponent<harbour::GameConfigs>();
    configs->ShowAd(c.placement);
    world.Frame(0.1);
    EXPECT_EQ(ads.showing(), c.shown) << c.placement;
  }
}

TEST(FactPage, ShowsTheFactAndThePictureWithTheSameIndex) {
  engine::World world;
  auto& page = world.CreateObject("Page");
  auto* text = world.CreateObject("Text", &page).AddComponent<engine::Text>();
  auto* image = world.CreateObject("Image", &page).AddComponent<engine::Image>();
  auto* facts = page.AddComponent<harbour::FactPage>();
  facts->FactText = text;
  facts->FactImg = image;
  // The pictures are named by their index, so the sprite alone tells which one was picked.
  for (int i = 0; i < 10; ++i) facts->FactImages.push_back("Fact" + std::to_string(i));
  world.Frame(0.1);
  EXPECT_FALSE(page.activeSelf()) << "hidden when it starts";
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    facts->ShowFactPage();
    int n = facts->shownIndex;
    // These are assertions because n is used as an index below: a negative one would turn into a
    // huge size_t.
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 10);
    seen.insert(n);
    EXPECT_EQ(text->text, facts->FactMsg[size_t(n)]);
    EXPECT_EQ(image->sprite, "Fact" + std::to_string(n));
  }
  EXPECT_TRUE(page.activeSelf());
  // Sixty showings of ten facts must repeat some, and chance may leave one out, so eight different
  // ones are enough.
  EXPECT_GE(seen.size(), 8u) << "every fact can come up";
  EXPECT_EQ(harbour::FactPage::DefaultFacts()[5], "6.90% of the world's trade is carried by sea.");
}

}  // namespace

// The video offer beside the fail page of a real level: its ring runs out after 200 frames;
// a video watched to the end puts the ship back into the level; none is offered without one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/level/GameManager.h"
#include "game/menu/watchvideo.h"
#include "game/state/StaticVariables.h"
#include "support/Frames.h"

using namespace harbour;

namespace {

using testing_support::kDt;

struct VideoPage : ::testing::Test {
  std::unique_ptr<engine::World> world;
  void Open(const char* ads) {
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("Transport", 1);
    StaticVariables::my_levelSelected = 1;
    world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    engine::Options options;
    options.headless = true;
    options.ads = ads;
    engine::InstallPlatform(*world, options);
    world->StartScene("Transport");
    Frames(30);  // a video is asked for as the level starts
  }
  void TearDown() override {
    world.reset();
    engine::PrefStore::Close();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kDt);
  }
  bool Shown(const char* name) {
    engine::GameObject* o = world->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(VideoPage, TheOfferRunsOutAfterTwoHundredFramesLeavingTheFailPage) {
  Open("ready");
  GameManager::Instance->LevelFail();
  Frames(1);
  EXPECT_TRUE(Shown("LevelFail"));
  ASSERT_TRUE(Shown("WatchVideoPage"));
  auto* ring = world->FindIncludingInactive("VideoCountdown")->GetComponent<engine::Image>();
  Frames(100);
  EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
  Frames(101);
  EXPECT_FALSE(Shown("WatchVideoPage"));
  EXPECT_TRUE(Shown("LevelFail"));
}

TEST_F(VideoPage, AVideoWatchedToTheEndCarriesTheLevelOn) {
  Open("ready");
  GameManager::Instance->LevelFail();
  Frames(10);
  ASSERT_TRUE(Shown("WatchVideoPage"));
  world->Find("GameManager")->SendMessage("lvlstartvideo");
  Frames(1);
  EXPECT_FALSE(Shown("WatchVideoPage"));
  EXPECT_TRUE(StaticVariables::sv_levelFailed);
  Frames(4 * 60);  // the video plays three seconds and pays
  EXPECT_FALSE(StaticVariables::sv_levelFailed);
  EXPECT_FALSE(Shown("LevelFail"));
  EXPECT_TRUE(GameManager::Is_GameStart);
}

TEST_F(VideoPage, NoVideoNoOffer) {
  Open("none");
  GameManager::Instance->LevelFail();
  Frames(2);
  EXPECT_TRUE(Shown("LevelFail"));
  EXPECT_FALSE(Shown("WatchVideoPage"));
}

}  // namespace

// The card over the game while an advert plays: built by the game's set-up, kept across
// scenes, counting down with the service and gone when the game comes back.
#include "game/scenes/AdvertCard.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/ui/Text.h"
#include "game/Game.h"

namespace {

TEST(AdvertCard, CoversTheGameWhileAnAdvertPlaysInEveryScene) {
  engine::World world(HARBOUR_DEFAULT_ASSETS);
  auto& ads = world.AddSystem<engine::AdsService>(engine::AdMode::Ready, 3.0f);
  harbour::MakeGameSetup().install(world, {});
  world.StartScene(engine::SceneData{});
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1);
  };
  frames(1);
  engine::GameObject* cover = world.FindIncludingInactive("AdvertCover");
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->activeSelf());

  ads.ShowInterstitial();
  frames(2);
  EXPECT_TRUE(cover->activeSelf());
  auto* countdown = world.Find("AdvertCountdown")->GetComponent<engine::Text>();
  EXPECT_EQ(countdown->text, "Back to the game in 3");
  world.StartScene(engine::SceneData{});  // a scene change under the advert keeps the card
  frames(12);
  EXPECT_EQ(countdown->text, "Back to the game in 2");
  frames(20);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_EQ(world.FindIncludingInactive("AdvertCover"), cover);
}

}  // namespace

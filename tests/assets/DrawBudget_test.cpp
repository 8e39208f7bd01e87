// The draw-call budget: at most 60 a frame, in the busiest level (transport level 1) from its
// busiest places: the crane berth at the start, and the approach to the pier with the whole
// north quay (cranes, warehouses, moored ships, vehicles, trees) behind it. Drawn on the
// offscreen software GL; counts, not times, so it is safe to run anywhere.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/state/StaticVariables.h"

namespace {

constexpr int kBudget = 60;

TEST(DrawBudget, TheBusiestLevelStaysWithinSixtyDrawCallsAFrame) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Window window;
  std::string why;
  if (!window.Open("budget", 320, 180, why)) GTEST_SKIP() << "no window: " << why;
  const std::filesystem::path assets = std::filesystem::path(HARBOUR_SOURCE_DIR) / "assets";
  engine::BuildSettings::Load(assets);
  engine::PrefStore::OpenInMemory();
  engine::PrefStore::SetInt("Transport", 1);
  const int levelBefore = harbour::StaticVariables::my_levelSelected;
  harbour::StaticVariables::my_levelSelected = 1;
  int most = 0;
  {
    engine::World world(assets);
    world.screen = {320, 180};
    engine::Options options;
    engine::InstallPlatform(world, options);
    auto& renderer = world.AddSystem<engine::GlRenderer>();
    world.StartScene("Transport");
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
    ASSERT_TRUE(renderer.ready());
    most = renderer.drawCalls();

    engine::GameObject* camera = world.Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    camera->GetComponent<harbour::CameraFollow>()->SetEnabled(false);
    camera->GetComponent<harbour::CraneCameraControl>()->SetEnabled(false);
    camera->transform.SetPosition({83.5f, 16, 43});
    camera->transform.SetEulerAngles({12, 0, 0});
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
    EXPECT_GT(renderer.drawCalls(), 20) << "the quay should be in view";
    most = std::max(most, renderer.drawCalls());
  }
  harbour::StaticVariables::my_levelSelected = levelBefore;
  engine::PrefStore::Close();
  EXPECT_LE(most, kBudget);
  RecordProperty("drawCalls", most);
}

}  // namespace

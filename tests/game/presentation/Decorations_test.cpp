// Decorations: skies and colours that cycle, things that scroll and bob, the aeroplane on its
// path, the frame rate a scene asks for, and the weather of the real levels.
#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/platform/FrameRate.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenSystem.h"
#include "game/presentation/AiroplaneMove1.h"
#include "game/presentation/ColorValue.h"
#include "game/presentation/MenuCityMoment.h"
#include "game/presentation/changeskibox.h"
#include "game/presentation/fpsset.h"
#include "game/presentation/skibokschange.h"
#include "game/state/StaticVariables.h"

using engine::Vec3;
using namespace harbour;

namespace {

// Steps whole frames and rounds their number, because a quotient such as 7.45 / 0.05 may come out
// just under 149 and plain truncation would lose a frame.
void Advance(engine::World& world, double seconds, double dt = 0.05) {
  for (int i = 0; i < int(std::lround(seconds / dt)); ++i) world.Frame(dt);
}

// Only the names are filled in, Sky0 upward, since the tests recognise a sky by its name.
std::vector<engine::SkyMaterial> Skies(int n) {
  std::vector<engine::SkyMaterial> out;
  out.resize(size_t(n));
  for (int i = 0; i < n; ++i) out[size_t(i)].name = "Sky" + std::to_string(i);
  return out;
}

TEST(Decorations, TheSkyCyclesThroughItsLastThreeAndTheFirstOnlyOpens) {
  engine::World world;
  auto* sky = world.CreateObject("Camera").AddComponent<changeskibox>();
  sky->themes = Skies(4);
  // This short frame starts the component and also puts every later sample 0.01 s past a multiple
  // of 5 s, clear of the moment of change.
  world.Frame(0.01);
  EXPECT_EQ(engine::RenderSettings::skybox.name, "Sky0");
  // After Sky3 the cycle goes back to Sky1; Sky0 does not return.
  const char* expected[] = {"Sky1", "Sky2", "Sky3", "Sky1", "Sky2"};
  for (const char* name : expected) {
    Advance(world, 5);
    EXPECT_EQ(engine::RenderSettings::skybox.name, name);
  }
}

TEST(Decorations, TheChosenWorldPicksTheSky) {
  struct Case {
    int world;
    // Worlds 1 to 3 take the theme at index world - 1; 0 and 7 are out of range and fall back to
    // the first.
    const char* sky;
  } cases[] = {{1, "Sky0"}, {2, "Sky1"}, {3, "Sky2"}, {0, "Sky0"}, {7, "Sky0"}};
  for (const auto& c : cases) {
    // Set before the component exists, and each case gets a new World, so every choice is read
    // from a fresh start.
    skibokschange::world = c.world;
    engine::World world;
    world.CreateObject("Camera").AddComponent<skibokschange>()->themes = Skies(3);
    world.Frame(0.01);
    EXPECT_EQ(engine::RenderSettings::skybox.name, c.sky) << "world " << c.world;
  }
  // The field is static, so the last case's 7 would otherwise carry over into later tests.
  skibokschange::world = 1;
}

TEST(Decorations, CityBlocksRollTowardsMinusZAndOnlyABackwardRollWraps) {
  engine::World world;
  auto& forward = world.CreateObject("Forward");
  auto& backward = world.CreateObject("Backward");
  // Speed counts units per frame, not per second: 20 frames at 3 give the -60 checked below, where
  // scaling by the 0.02 s step would give only -1.2.
  forward.AddComponent<MenuCityMoment>()->speed = 3;
  backward.AddComponent<MenuCityMoment>()->speed = -3;
  // Two units below the limit of 20, so the first step of +3 would already pass it and has to
  // wrap.
  backward.transform.SetLocalPosition({0, 0, 18});
  float last = 18;
  bool wrapped = false;
  for (int i = 0; i < 20; ++i) {
    world.Frame(0.02);
    const float z = backward.transform.localPosition().z;
    // A negative speed moves the block toward larger z, so a smaller value than in the last frame
    // can only be a wrap.
    if (z < last) wrapped = true;
    EXPECT_LE(z, 20);
    last = z;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_FLOAT_EQ(forward.transform.localPosition().z, -60);  // 3 a frame, never wrapped
}

TEST(Decorations, ABlinkingLightRisesAndFallsAndFadesWhenItStops) {
  engine::World world;
  auto& lamp = world.CreateObject("Lamp");
  auto* renderer = lamp.AddComponent<engine::MeshRenderer>();
  auto* blink = lamp.AddComponent<ColorValue>();
  blink->blinkRed = true;
  blink->_red.speed = 1;  // one unit of red a second, up and down
  float highest = 0;
  // 40 frames of 0.05 s make 2 s: one second up to full red and one back down.
  for (int i = 0; i < 40; ++i) {
    world.Frame(0.05);
    highest = std::max(highest, renderer->material.color.r);
    EXPECT_EQ(renderer->material.color.g, 0.5f);
  }
  EXPECT_GT(highest, 0.95f);
  EXPECT_LT(renderer->material.color.r, 0.1f);  // two seconds: back at the bottom
  // Brings red about half way up again, so there is something to fade when the blinking stops.
  Advance(world, 0.5);
  blink->blinkRed = false;
  const float was = renderer->material.color.r;
  Advance(world, 3);
  EXPECT_LT(renderer->material.color.r, was * 0.1f);
}

TEST(Decorations, TheAeroplaneFliesItsPathInFifteenSeconds) {
  engine::World world;
  // The flight is a tween, so the world needs this system to move it.
  world.AddSystem<engine::TweenSystem>();
  auto& path = world.CreateObject("Path");
  auto* tweenPath = path.AddComponent<engine::TweenPath>();
  // The plane is given no reference to the path, so this name is what links the two.
  tweenPath->pathName = "Airoplane1";
  for (Vec3 p : {Vec3(0, 100, 0), Vec3(100, 60, 0), Vec3(200, 20, 50), Vec3(300, 0, 50)}) {
    auto& node = world.CreateObject("Node", &path);
    node.transform.SetPosition(p);
    tweenPath->nodes.emplace_back(&node.transform);
  }
  auto& plane = world.CreateObject("Plane");
  plane.AddComponent<AiroplaneMove1>();
  world.Frame(0.05);
  // With the frame before it this makes 7.5 s, half of the fifteen.
  Advance(world, 7.45);
  // Half way along the curve's length, between the two middle nodes, heading on.
  const Vec3 mid = plane.transform.position();
  EXPECT_GT(mid.x, 100);
  EXPECT_LT(mid.x, 200);
  EXPECT_GT(plane.transform.forward().x, 0.7f);
  // 15.5 s in all, so the flight is over and the plane must rest on the last node.
  Advance(world, 8);
  EXPECT_LT(glm::distance(plane.transform.position(), Vec3(300, 0, 50)), 0.01f);
}

TEST(Decorations, ASceneAsksForItsFrameRateWithoutVerticalSync) {
  // Both settings start at values the component must change, so the checks cannot pass by default.
  engine::FrameRate::vSync = true;
  engine::FrameRate::targetFrameRate = 0;
  engine::World world;
  world.CreateObject("Rate").AddComponent<fpsset>()->target = 90;
  world.Frame(0.02);
  EXPECT_FALSE(engine::FrameRate::vSync);
  EXPECT_EQ(engine::FrameRate::targetFrameRate, 90);
  engine::FrameRate::vSync = true;
  engine::FrameRate::targetFrameRate = 0;
}

// The real level scene: rain in transport level 6, none in level 7.
TEST(Decorations, RainFallsInTransportLevelSixAndNotSeven) {
  for (int level : {6, 7}) {
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("Transport", 1);
    engine::PrefStore::SetInt("Passenger", 0);
    StaticVariables::my_levelSelected = level;
    {
      // The inner block destroys the world before PrefStore::Close, so nothing in the scene
      // outlives the store.
      engine::World world(HARBOUR_DEFAULT_ASSETS);
      engine::Options options;
      options.headless = true;
      engine::InstallPlatform(world, options);
      world.StartScene("Transport");
      Advance(world, 1.5, 1.0 / 60);
      // The lookup includes inactive objects because the rain is expected to be off in level 7 and
      // the snow in both.
      engine::GameObject* rain = world.FindIncludingInactive("Rain");
      engine::GameObject* snow = world.FindIncludingInactive("Snow");
      ASSERT_TRUE(rain && snow);
      EXPECT_EQ(rain->activeInHierarchy(), level == 6) << "level " << level;
      EXPECT_FALSE(snow->activeInHierarchy());
    }
    // The frame rate settings are global and a scene may change them, so they are put back for the
    // next level and for later tests.
    engine::FrameRate::vSync = true;
    engine::FrameRate::targetFrameRate = 0;
    engine::PrefStore::Close();
  }
  StaticVariables::my_levelSelected = 0;
}

}  // namespace

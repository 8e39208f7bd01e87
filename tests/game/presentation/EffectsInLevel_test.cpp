// Weather by level: rain on transport level 6, snow on 9 and 10, a second after the start.
#include "game/presentation/EffectsInLevel.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/state/StaticVariables.h"

using namespace harbour;

namespace {

// Each case runs in a world of its own, so the delay starts from zero again and no weather is left
// over from the case before.
TEST(EffectsInLevel, ShowsTheLevelsWeatherAfterASecond) {
  struct Case {
    int transportLevel, passengerLevel;
    bool rain, snow;
  } cases[] = {{6, 0, true, false},
               {7, 0, false, false},
               {9, 0, false, true},
               {10, 0, false, true},
               // passenger mode still reads the transport number
               {1, 6, false, false},
               {6, 3, true, false}};
  for (const auto& c : cases) {
    StaticVariables::my_levelSelected = c.transportLevel;
    StaticVariables::my_levelSelectedP = c.passengerLevel;
    engine::World world;
    auto& weather = world.CreateObject("Weather");
    auto& rain = world.CreateObject("Rain");
    auto& snow = world.CreateObject("Snow");
    rain.SetParent(&weather);
    snow.SetParent(&weather);
    weather.AddComponent<EffectsInLevel>();
    world.Frame(0.1);
    // At 0.1 s neither effect may show yet, even on a level that has weather.
    EXPECT_FALSE(rain.activeSelf());
    EXPECT_FALSE(snow.activeSelf());
    // Twelve more frames make about 1.3 s in all, clear of the one-second delay.
    for (int i = 0; i < 12; ++i) world.Frame(0.1);
    EXPECT_EQ(rain.activeSelf(), c.rain) << "level " << c.transportLevel;
    EXPECT_EQ(snow.activeSelf(), c.snow) << "level " << c.transportLevel;
  }
  // The selection is static and outlives the worlds, so it goes back to 0 lest the last case's 6
  // and 3 reach later tests.
  StaticVariables::my_levelSelected = StaticVariables::my_levelSelectedP = 0;
}

}  // namespace

// Particle effects simulated headless: bursts, lifetimes, wakes that follow speed, pauses,
// the particle cap and repeatable runs.
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {

ParticleEmitter& Emitter(World& w, const std::string& preset, const std::string& name = "Fx") {
  auto* e = w.CreateObject(name).AddComponent<ParticleEmitter>();
  e->preset = preset;
  return *e;
}

TEST(RenderParticles, StarsBurstOnceAndFadeAway) {
  World w;
  ParticleEmitter& stars = Emitter(w, "stars");
  w.Frame(0.02);
  ASSERT_EQ(stars.particles().size(), 24u);
  const Particle& p = stars.particles()[0];
  EXPECT_EQ(p.shape, ParticleShape::Star);
  EXPECT_GT(p.color().a, 0.9f);
  for (int i = 0; i < 100; ++i) w.Frame(0.02);  // two seconds: longer than any star lives
  EXPECT_TRUE(stars.particles().empty());
  stars.Play();
  EXPECT_EQ(stars.particles().size(), 24u) << "Play bursts again";
}

TEST(RenderParticles, AWakeFollowsTheDistanceSailed) {
  World w;
  ParticleEmitter& wake = Emitter(w, "wake");
  w.Frame(0.02);
  for (int i = 0; i < 20; ++i) w.Frame(0.02);
  EXPECT_TRUE(wake.particles().empty()) << "no wake at rest";

  auto sail = [&](float unitsPerFrame, int frames) {
    wake.Clear();
    for (int i = 0; i < frames; ++i) {
      wake.transform().Translate({0, 0, unitsPerFrame});
      w.Frame(0.02);
    }
    return wake.particles().size();
  };
  size_t slow = sail(0.05f, 10), fast = sail(0.2f, 10);
  EXPECT_GT(slow, 0u);
  EXPECT_NEAR(float(fast), 4.0f * float(slow), 3.0f);
  wake.transform().SetPosition({500, 0, 0});  // a jump is not sailing
  EXPECT_EQ(sail(0, 1), 0u);
}

TEST(RenderParticles, APausedGameFreezesThem) {
  World w;
  ParticleEmitter& fire = Emitter(w, "fire");
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  ASSERT_FALSE(fire.particles().empty());
  std::vector<Vec3> before;
  for (const Particle& p : fire.particles()) before.push_back(p.position);
  w.time.timeScale = 0;
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  ASSERT_EQ(fire.particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(fire.particles()[i].position, before[i]);
}

TEST(RenderParticles, StopEndsEmissionAndTheCapHolds) {
  World w;
  ParticleEmitter& rain = Emitter(w, "rain");
  rain.rate = 50;
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  EXPECT_EQ(rain.particles().size(), ParticleEmitter::kMaxParticles);
  rain.Stop();
  for (int i = 0; i < 60; ++i) w.Frame(0.02);
  EXPECT_TRUE(rain.particles().empty());
  EXPECT_FALSE(rain.playing());
}

TEST(RenderParticles, RunsRepeatAndUnknownPresetsMakeNothing) {
  auto run = [] {
    World w;
    ParticleEmitter& snow = Emitter(w, "snow");
    for (int i = 0; i < 30; ++i) w.Frame(0.02);
    std::vector<Vec3> out;
    for (const Particle& p : snow.particles()) out.push_back(p.position);
    return out;
  };
  auto first = run();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, run());

  World w;
  ParticleEmitter& odd = Emitter(w, "confetti");
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  EXPECT_TRUE(odd.particles().empty());
  for (const char* name : {"stars", "fire", "rain", "snow", "wake"}) EXPECT_TRUE(FindParticlePreset(name)) << name;
}

}  // namespace

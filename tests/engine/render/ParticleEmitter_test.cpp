// Particle effects simulated headless from effect resources: bursts, lifetimes, trails that
// follow the distance moved, pauses, the particle cap, repeatable runs, and effect files
// checked when a scene names one.
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Steps ParticleEmitter components through World::Frame with nothing drawn and looks at the
// particles left alive. Emitter() adds one to a world rooted at the test assets and names its
// preset; the first Frame then starts it. Most checks rest on simulated time, the number of frames
// times 0.02 seconds. The last test turns to the effect data itself, first through
// ReadParticleEffect and then through a scene that names a preset.
const std::filesystem::path kAssets = std::filesystem::path(HARBOUR_TEST_DATA) / "assets";

// The preset is set after AddComponent, so it has to be in place before the first Frame. The world
// owns the component, and the reference is good only as long as the object lives.
ParticleEmitter& Emitter(World& w, const std::string& preset, const std::string& name = "Fx") {
  auto* e = w.CreateObject(name).AddComponent<ParticleEmitter>();
  e->preset = preset;
  return *e;
}

TEST(RenderParticles, ABurstFiresAtPlayAndFadesAway) {
  World w(kAssets);
  ParticleEmitter& stars = Emitter(w, "burst");
  w.Frame(0.02);
  ASSERT_EQ(stars.particles().size(), 24u);
  const Particle& p = stars.particles()[0];
  EXPECT_EQ(p.shape, ParticleShape::Star);
  EXPECT_GT(p.color().a, 0.9f);
  for (int i = 0; i < 100; ++i) w.Frame(0.02);  // two seconds: longer than any of them lives
  EXPECT_TRUE(stars.particles().empty());
  // No Frame follows before the count, so Play has to spawn the burst itself.
  stars.Play();
  EXPECT_EQ(stars.particles().size(), 24u) << "Play bursts again";
}

TEST(RenderParticles, ATrailFollowsTheDistanceMoved) {
  World w(kAssets);
  ParticleEmitter& wake = Emitter(w, "trail");
  w.Frame(0.02);
  for (int i = 0; i < 20; ++i) w.Frame(0.02);
  EXPECT_TRUE(wake.particles().empty()) << "none at rest";

  // Clearing first makes the count cover this run alone. Each step moves the emitter before the
  // frame, so the frame sees the new distance.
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
  // Ten frames cover 0.5 units at the slow speed and 2 at the fast one: four times the distance in
  // the same time. Counts are whole numbers, so the ratio is only approximate.
  EXPECT_NEAR(float(fast), 4.0f * float(slow), 3.0f);
  wake.transform().SetPosition({500, 0, 0});  // a jump is not sailing
  EXPECT_EQ(sail(0, 1), 0u);
}

TEST(RenderParticles, APausedGameFreezesThem) {
  World w(kAssets);
  ParticleEmitter& fire = Emitter(w, "steady");
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  ASSERT_FALSE(fire.particles().empty());
  std::vector<Vec3> before;
  for (const Particle& p : fire.particles()) before.push_back(p.position);
  // Frames still run at a time scale of 0, but no game time passes, so count and positions must
  // match exactly.
  w.time.timeScale = 0;
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  ASSERT_EQ(fire.particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(fire.particles()[i].position, before[i]);
}

TEST(RenderParticles, StopEndsEmissionAndTheCapHolds) {
  World w(kAssets);
  ParticleEmitter& rain = Emitter(w, "steady");
  // Just 10 * 0.02 = 0.2 seconds pass before the check, so the rate must be high enough to reach
  // the cap by then.
  rain.rate = 50;
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  EXPECT_EQ(rain.particles().size(), ParticleEmitter::kMaxParticles);
  rain.Stop();
  // Stop leaves living particles to age out, and four seconds is time enough for that.
  for (int i = 0; i < 200; ++i) w.Frame(0.02);
  EXPECT_TRUE(rain.particles().empty());
  EXPECT_FALSE(rain.playing());
}

TEST(RenderParticles, RunsRepeatAndAMissingEffectMakesNothing) {
  // Each run builds a fresh world and copies the positions out before it is destroyed. Exact
  // equality needs any randomness to start from the same state in every run.
  auto run = [] {
    World w(kAssets);
    ParticleEmitter& snow = Emitter(w, "steady");
    for (int i = 0; i < 30; ++i) w.Frame(0.02);
    std::vector<Vec3> out;
    for (const Particle& p : snow.particles()) out.push_back(p.position);
    return out;
  };
  auto first = run();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, run());

  World w(kAssets);
  // A preset set from code that matches no effect leaves the emitter idle and throws nothing; a
  // scene file naming one is refused, as the next test shows.
  ParticleEmitter& odd = Emitter(w, "confetti");
  for (int i = 0; i < 10; ++i) w.Frame(0.02);
  EXPECT_TRUE(odd.particles().empty());
}

TEST(RenderParticles, EffectFilesAreCheckedWhenASceneNamesThem) {
  struct Case {
    const char* effect;
    const char* message;
  } cases[] = {
      {R"({"layers": [{"shape": "spark"}]})",
       "layers: item 0: shape: expected \"soft\", \"star\", \"streak\" or \"flame\""},
      {R"({"layers": [{"burst": 4, "lifetime": [1, 2]}]})", "layers: item 0: lifetime: unknown key"},
      {R"({"layers": [{"life": 3}]})", "layers: item 0: life: expected [x, y]"},
      {R"({"layers": []})", "layers: from 1 to 255 layers"},
  };
  for (const Case& c : cases) {
    // Stays empty when nothing is thrown, and then the prefix check below fails.
    std::string message;
    try {
      ReadParticleEffect(json::parse(c.effect));
    } catch (const FieldError& e) {
      message = e.what();
    }
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.effect << "\n  gave: " << message;
  }
  World w(kAssets);
  std::string message;
  try {
    // The preset is checked while the scene loads, so the error can name the file, the object and
    // the field.
    w.StartScene(ParseSceneText(R"({"objects": [{"name": "Smoke", "components": [
        {"type": "ParticleEmitter", "preset": "smoke"}]}]})",
                                "level.json", kAssets / "scenes"));
  } catch (const DataError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("level.json: object \"Smoke\": field \"ParticleEmitter.preset\": no effect \"smoke\""),
            std::string::npos)
      << message;
}

}  // namespace

// Scene switches: what survives, and the held background load.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/BuildSettings.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::World;
using testing_support::Recorder;

namespace {

// Loads small scenes from the test data folder and checks what a switch removes, what it keeps and
// how references in a scene file are resolved. Tests start a scene, request another one directly
// or in the background, then run frames, after which the world is inspected by object name. The
// static counter stands for state outside the world, which a switch must leave alone.
struct Statics {
  static int counter;
};
int Statics::counter = 0;

std::filesystem::path Assets() { return std::filesystem::path(HARBOUR_TEST_DATA) / "assets"; }

TEST(SceneLoading, LoadReplacesTheSceneButKeepsPersistentObjectsAndClassWideFields) {
  Recorder::Clear();
  World world(Assets());
  world.StartScene("One");
  ASSERT_NE(world.Find("InOne"), nullptr);
  auto& keeper = world.CreateObject("Keeper");
  keeper.AddComponent<Recorder>();
  // Must come before the load, since the switch destroys objects that are not marked, as InOne
  // shows.
  world.MarkPersistent(keeper);
  Statics::counter = 41;
  world.LoadScene("Two");
  world.Frame(0.02);
  EXPECT_EQ(world.sceneName(), "Two");
  EXPECT_EQ(world.Find("InOne"), nullptr);
  EXPECT_NE(world.Find("InTwo"), nullptr);
  EXPECT_EQ(world.Find("Keeper"), &keeper);
  EXPECT_FALSE(Recorder::Has("Keeper.Destroyed"));
  EXPECT_TRUE(Recorder::Has("InOne.Destroyed"));
  EXPECT_EQ(Statics::counter, 41);
  // Zero although a frame of 0.02 has just run: the switch happens after that frame's time was
  // added, and the count restarts there.
  EXPECT_NEAR(world.time.timeSinceSceneLoad(), 0.0, 1e-9);
}

TEST(SceneLoading, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  World world(Assets());
  world.StartScene("One");
  auto load = world.LoadSceneAsync("Two");
  load->allowSceneActivation = false;
  // Enough frames for the progress to reach its ceiling of 0.9, so the loop also covers frames
  // spent waiting there.
  for (int i = 0; i < 10; ++i) {
    world.Frame(0.02);
    EXPECT_LE(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world.sceneName(), "One");
  }
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(world.Find("InTwo"), nullptr) << "nothing of the new scene runs before the switch";

  // A routine waiting for the load resumes once it is done; its owner is in the old scene
  // and goes with it, so watch from a persistent object.
  auto& watcher = world.CreateObject("Watcher");
  world.MarkPersistent(watcher);
  auto* rec = watcher.AddComponent<Recorder>();
  // The recorder and the load are parameters, not captures: a coroutine keeps copies of its
  // parameters across waits, but captures stay in the lambda object.
  auto wait = [](Recorder* r, std::shared_ptr<engine::SceneLoad> l) -> engine::Routine {
    co_await engine::WaitLoad(l);
    r->Note("Loaded");
  };
  rec->StartRoutine(wait(rec, load));
  load->allowSceneActivation = true;
  world.Frame(0.02);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(world.sceneName(), "Two");
  // The switch took the frame before; the waiting routine gets one more to resume in.
  world.Frame(0.02);
  EXPECT_TRUE(Recorder::Has("Watcher.Loaded"));
}

TEST(SceneLoading, SceneFileWiresReferencesAndIncludes) {
  engine::BuildSettings::Load(Assets());  // names layer 8 "Ground"
  World world(Assets());
  world.StartScene("Wired");
  auto* ship = world.Find("Ship");
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->tag, "Vehicle");
  EXPECT_EQ(ship->layer, 8);
  EXPECT_NEAR(ship->transform.eulerAngles().y, 90, 1e-3);
  auto* link = ship->GetComponent<testing_support::Linker>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->target.get(), world.Find("Levels/Level1/Pier")) << "reference by id into an included file";
  EXPECT_EQ(link->point.get(), &world.Find("Ship/Bow")->transform) << "reference by path";
  EXPECT_EQ(link->recorder.get(), ship->GetComponent<Recorder>());
  EXPECT_FLOAT_EQ(link->speed, 12.5f);
  // Level2 is inactive, so the lookup has to include inactive objects.
  EXPECT_FALSE(world.FindIncludingInactive("Level2")->activeSelf());
}

}  // namespace

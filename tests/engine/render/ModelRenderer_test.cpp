// Model renderers in scene data: the model and its parts resolved when the scene loads,
// shared between renderers, and every bad name stopping the load at its file, object and
// field.
#include "engine/render/ModelRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/data/SceneFile.h"
#include "engine/scene/World.h"
#include "support/Glb.h"

using namespace engine;

namespace {

// An assets folder of its own: test/Boat is the fixture ship with its door, test/Broken
// is not a model at all.
class ModelRendererTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite; the tests only read these files, so they can
  // share them.
  static void SetUpTestSuite() {
    GlbFixture().Write(kAssets / "models" / "test" / "Boat.glb");
    // An ofstream creates no folders, so this relies on Boat.glb having been written first. The
    // text is plain JSON without the binary glTF header, which gives the "not a glTF binary file"
    // case below its input.
    std::ofstream(kAssets / "models" / "test" / "Broken.glb") << "{\"asset\": {}}";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(kAssets); }
  // The process id keeps test processes running side by side from deleting each other's folder.
  static inline const std::filesystem::path kAssets =
      std::filesystem::path(::testing::TempDir()) / ("model-assets-" + std::to_string(::getpid()));
};

// Takes the scene's objects as comma-separated JSON and wraps them in a scene. "Test.json" is only
// the name that load errors quote; no such file is read here.
void Start(World& world, const std::string& objects) {
  world.StartScene(ParseSceneText(R"({"objects": [)" + objects + "]}", "Test.json", world.assetsRoot()));
}

TEST_F(ModelRendererTest, ResolvesItsPartWhenTheSceneLoads) {
  World world(kAssets);
  Start(world, R"({"name": "Whole", "components": [{"type": "ModelRenderer", "model": "test/Boat"}]},
      {"name": "Hinge", "components": [{"type": "ModelRenderer", "model": "test/Boat", "node": "Door"}]},
      {"name": "Rest", "components": [{"type": "ModelRenderer", "model": "test/Boat", "hide": ["Door"],
                                        "paint": "#ff0000"}]},
      {"name": "Again", "components": [{"type": "ModelRenderer", "model": "test/Boat", "node": "Door"}]})");
  // Both lookups are dereferenced unchecked, so pass only names declared in the scene above.
  auto part = [&](const char* name) { return world.Find(name)->GetComponent<ModelRenderer>()->part(); };
  ASSERT_NE(part("Whole"), nullptr);
  ASSERT_NE(part("Hinge"), nullptr);
  EXPECT_LT(part("Hinge")->triangles(), part("Whole")->triangles());
  // Hiding a node and drawing it alone are complements: the fixture has 4 triangles, the door 1,
  // so "Rest" must have 3.
  EXPECT_EQ(part("Rest")->triangles() + part("Hinge")->triangles(), part("Whole")->triangles());
  // Compares pointers, not contents: equal geometry built twice would fail.
  EXPECT_EQ(part("Again"), part("Hinge")) << "one part for every renderer of the same node";
  EXPECT_EQ(world.Find("Rest")->GetComponent<ModelRenderer>()->paint, Color(1, 0, 0, 1));
}

TEST_F(ModelRendererTest, BadNamesStopTheLoadAtTheirField) {
  // `component` is spliced in after the type. A node without a model is reported at the model
  // field, since that is the one to fill in.
  struct Case {
    const char* component;
    const char* field;
    const char* says;
  } cases[] = {
      {R"("model": "test/Missing")", "ModelRenderer.model", "no such model file"},
      {R"("model": "../scenes/One")", "ModelRenderer.model", "not a model name"},
      {R"("node": "Door")", "ModelRenderer.model", "needs a model"},
      {R"("model": "test/Boat", "node": "Funnel")", "ModelRenderer.node", "no node \"Funnel\""},
      {R"("model": "test/Boat", "hide": ["Door", "Mast"])", "ModelRenderer.hide", "no node \"Mast\""},
      {R"("model": "test/Broken")", "ModelRenderer.model", "not a glTF binary file"},
  };
  for (const Case& c : cases) {
    World world(kAssets);
    // Ship sits under a parent so that the message has to give the full path, "Root/Ship".
    std::string scene = R"({"name": "Root", "children": [{"name": "Ship", "components": [)";
    scene += R"({"type": "ModelRenderer", )";
    scene += c.component;
    scene += "}]}]}";
    try {
      Start(world, scene);
      // Reached only when nothing was thrown; it doesn't end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << c.component << ": loaded";
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("Test.json: object \"Root/Ship\": field \"" + std::string(c.field) + "\""), std::string::npos)
          << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace

// Bad scene data: each gives one clear message naming the file, the object and the field,
// and nothing of the scene is left running.
#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

namespace {

std::filesystem::path Scenes() { return std::filesystem::path(HARBOUR_TEST_DATA) / "assets" / "scenes"; }

struct BadCase {
  const char* text;
  const char* message;
};

TEST(SceneFile, BadDataGivesOneClearMessage) {
  const BadCase cases[] = {
      {R"({"objects": [ {"name": "A",} ]})", "bad.json: malformed JSON at line 1, column"},
      {R"([1, 2])", "bad.json: the file must hold an object"},
      {R"({"objects": [{"tag": "x"}]})", "bad.json: object \"#0\": every object needs a \"name\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "bad.json: object \"A\": unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Linker", "sped": 1}]}]}]})",
       "bad.json: object \"A/B\": field \"Linker.sped\": \"Linker\" has no field \"sped\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": "fast"}]}]})",
       "bad.json: object \"A\": field \"Linker.speed\": expected a number, got the string \"fast\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "offset": [1, 2]}]}]})",
       "bad.json: object \"A\": field \"Linker.offset\": expected [x, y, z], got a list of 2"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "ghost"}]}]})",
       "bad.json: object \"A\": field \"Linker.target\": reference \"ghost\" names no object in this scene"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "recorder": "A"}]}]})",
       "field \"Linker.recorder\": object \"A\" has no component of the referenced type"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "many": ["A", 3]}]}]})",
       "field \"Linker.many\": item 1: expected a reference"},
      {R"({"objects": [{"name": "A", "position": [0, "up", 0]}]})",
       "object \"A\": field \"position\": expected [x, y, z]"},
      {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
       "object \"A\": field \"layer\": unknown layer \"Nowhere\""},
      {R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
       "object \"B\": field \"id\": id \"x\" is used twice"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "object \"A\": field \"colour\": unknown object key"},
      {R"({"objects": [{"include": "levels/Missing.json"}]})", "included file \"levels/Missing.json\" cannot be read"},
      {R"({"objects": [{"include": "../secrets.json"}]})", "must be a path inside the scenes folder"},
      {R"({"objects": [{"include": "levels/Loop.json"}]})", "includes itself"},
  };
  for (const BadCase& c : cases) {
    testing_support::Recorder::Clear();
    engine::World world;
    std::string message;
    try {
      world.StartScene(engine::ParseSceneText(c.text, "bad.json", Scenes()));
    } catch (const engine::DataError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << "for " << c.text << "\n got: " << message;
    EXPECT_EQ(world.objectCount(), 0u) << c.text;
    EXPECT_TRUE(testing_support::Recorder::Log().empty()) << "no callback ran for " << c.text;
  }
}

TEST(SceneFile, AFailedLoadLeavesTheRunningSceneAndReportsTheError) {
  engine::World world(std::filesystem::path(HARBOUR_TEST_DATA) / "assets");
  world.StartScene("One");
  world.LoadScene("Broken");
  world.Frame(0.02);
  ASSERT_TRUE(world.dataError().has_value());
  EXPECT_NE(world.dataError()->find("Broken.json: object \"Bad\": field \"Linker.speed\""), std::string::npos)
      << *world.dataError();
  EXPECT_EQ(world.sceneName(), "One");
  EXPECT_NE(world.Find("InOne"), nullptr);
}

}  // namespace

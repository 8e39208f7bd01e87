// Bad scene data: each gives one clear message naming the file, the object and the field,
// and nothing of the scene is left running.
#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

namespace {

// Root folder for the scene texts below, which are parsed from memory: their include and prefab
// paths are looked up from here. The tests push such texts through ParseSceneText and
// World::StartScene, then check either the DataError and an empty world, or the objects that were
// built. Some compare the shared Recorder log, so they clear it first.
std::filesystem::path Scenes() { return std::filesystem::path(HARBOUR_TEST_DATA) / "assets" / "scenes"; }

// A whole scene as text, and a fragment that must occur somewhere in the error. Fragments may
// leave out the file or the object where another row already covers that part.
struct BadCase {
  const char* text;
  const char* message;
};

TEST(SceneFile, BadDataGivesOneClearMessage) {
  // The numeric rows sit just past a type's range. 3.5e38 fits a double but not a float, so the
  // field reports it, while 1e400 does not even fit a double and already fails as JSON. 2147483648
  // is one more than a 32-bit int holds. 4294967297 is 2^32 + 1 and would turn into layer 1 if cut
  // to 32 bits, and 4294967296 would turn into an empty mask.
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
      // Numbers beyond what the field can hold are bad data, never infinities or wrapped values.
      {R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})",
       "bad.json: malformed JSON at line 1, column 44: number overflow parsing '1e400'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": 3.5e38}]}]})",
       "field \"Linker.speed\": number 3.5e+38 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "offset": [0, -1e39, 0]}]}]})",
       "field \"Linker.offset\": item 1: number -1e+39 is out of range"},
      {R"({"objects": [{"name": "A", "scale": [1, 1, 1e308]}]})",
       "field \"scale\": item 2: number 1e+308 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "pings": 18446744073709551615}]}]})",
       "field \"Recorder.pings\": number 18446744073709551615 is out of range (-2147483648 to 2147483647)"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "pings": 2147483648}]}]})",
       "field \"Recorder.pings\": number 2147483648 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "pings": -1e30}]}]})",
       "field \"Recorder.pings\": number -1e+30 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "pings": 2.5}]}]})",
       "field \"Recorder.pings\": expected a whole number, got the number 2.5"},
      {R"({"objects": [{"name": "A", "layer": 4294967297}]})", "field \"layer\": unknown layer 4294967297"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Camera", "cullingMask": 4294967296}]}]})",
       "field \"Camera.cullingMask\": layer mask 4294967296 is out of range"},
      // Resource names stay inside the resources folder.
      {R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "../../../etc/passwd"}]}]})",
       "field \"AudioSource.clip\": \"../../../etc/passwd\" is not a resource name"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "clickSound": "/dev/zero"}]}]})",
       "field \"Button.clickSound\": \"/dev/zero\" is not a resource name"},
  };
  for (const BadCase& c : cases) {
    // Cleared for each case, so that an empty log at the end speaks for this scene alone.
    testing_support::Recorder::Clear();
    engine::World world;
    std::string message;
    try {
      // Parsing and starting share one try block: the test asks for the message and an empty
      // world, not for which of the two steps found the mistake.
      world.StartScene(engine::ParseSceneText(c.text, "bad.json", Scenes()));
    } catch (const engine::DataError& e) {
      message = e.what();
    }
    // If nothing was thrown the message is empty and the search fails, so a bad scene that loads
    // is caught here too.
    EXPECT_NE(message.find(c.message), std::string::npos) << "for " << c.text << "\n got: " << message;
    EXPECT_EQ(world.objectCount(), 0u) << c.text;
    EXPECT_TRUE(testing_support::Recorder::Log().empty()) << "no callback ran for " << c.text;
  }
}

// Building, activating and freeing a tree walk it recursively: nesting is capped at load.
TEST(SceneFile, DeepNestingStopsWithAClearMessage) {
  // Wraps a leaf in the given number of objects, so depth 20 makes 21 levels. Each "]}" closes one
  // children list and its object, and the last one closes the scene.
  auto nestedObjects = [](int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
  };
  // Nests bare lists inside a single field, so only the limit on the JSON itself can stop it, not
  // the one on objects.
  auto nestedValue = [](int depth) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Linker", "many": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}]}]}";
  };
  // Two limits are at work. Each object adds two JSON levels, itself and its children list, so 40
  // objects stay at about 83 levels, under the JSON limit of 128, and are stopped by the object
  // limit of 32. With 100000 objects the JSON limit strikes first.
  struct Case {
    std::string text;
    // Null means that the text must parse.
    const char* message;
  } cases[] = {
      {nestedObjects(20), nullptr},
      {nestedObjects(40), "field \"children\": objects nest deeper than 32 levels"},
      {nestedObjects(100000), "bad.json: malformed JSON: lists and objects nest deeper than 128 levels"},
      {nestedValue(100000), "bad.json: malformed JSON: lists and objects nest deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    std::string message;
    try {
      // No world is involved: the depth has to be refused by the parser, before anything walks the
      // tree.
      engine::ParseSceneText(c.text, "bad.json", Scenes());
    } catch (const engine::DataError& e) {
      message = e.what();
    }
    if (!c.message)
      EXPECT_EQ(message, "");
    else
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(SceneFile, AFailedLoadLeavesTheRunningSceneAndReportsTheError) {
  // Given the assets folder, the world can load scenes by name, as the two calls below do.
  engine::World world(std::filesystem::path(HARBOUR_TEST_DATA) / "assets");
  world.StartScene("One");
  world.LoadScene("Broken");
  // The load is checked after a frame has run. Its failure is then found in dataError() and is not
  // thrown at the caller, unlike the failures of StartScene in the tests above.
  world.Frame(0.02);
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(world.dataError().has_value());
  EXPECT_NE(world.dataError()->find("Broken.json: object \"Bad\": field \"Linker.speed\""), std::string::npos)
      << *world.dataError();
  // Both the name and an object of the old scene are checked, so a load that cleared the world
  // before failing would show.
  EXPECT_EQ(world.sceneName(), "One");
  EXPECT_NE(world.Find("InOne"), nullptr);
}

}  // namespace

namespace {

// Looks up an object and records a failure with its name if there is none. GoogleTest's ASSERT
// macros work only in functions that return void, so this uses EXPECT and hands the null on to the
// caller.
engine::GameObject* Only(engine::World& world, const std::string& name) {
  engine::GameObject* o = world.Find(name);
  EXPECT_NE(o, nullptr) << name;
  return o;
}

TEST(SceneFile, PrefabInstancesTakeTheirOwnNamePlaceAndFields) {
  // Three instances of one prefab: the first is placed and given an id, the second overrides its
  // tag, scale and fields and gains a child, and the third changes nothing. User stands outside
  // them and refers to the first by its id.
  const char* text = R"({"objects": [
    {"name": "Field", "children": [
      {"prefab": "prefabs/Buoy.json", "name": "Buoy1", "id": "first", "position": [10, 0, 5], "rotation": [0, 90, 0]},
      {"prefab": "prefabs/Buoy.json", "name": "Buoy2", "tag": "Untagged", "scale": [2, 2, 2],
       "set": {"Linker.speed": 4.5, "Linker.offset": [1, 2, 3], "Light/Recorder.label": "beacon"},
       "children": [{"name": "Flag"}]},
      {"prefab": "prefabs/Buoy.json"}
    ]},
    {"name": "User", "components": [{"type": "Linker", "target": "first"}]}
  ]})";
  testing_support::Recorder::Clear();
  engine::World world;
  world.StartScene(engine::ParseSceneText(text, "level.json", Scenes()));
  auto* field = Only(world, "Field");
  // ASSERT, because the lines below index the list up to 2.
  ASSERT_EQ(field->children().size(), 3u);
  auto* b1 = field->children()[0];
  auto* b2 = field->children()[1];
  EXPECT_EQ(b1->name, "Buoy1");
  // Buoy1 gives no tag, so this one comes from the prefab; Buoy2 below replaces it.
  EXPECT_EQ(b1->tag, "Ring");
  EXPECT_EQ(b1->transform.localPosition(), engine::Vec3(10, 0, 5));
  EXPECT_EQ(field->children()[2]->name, "Buoy");  // unnamed: the prefab's own name
  EXPECT_EQ(b2->tag, "Untagged");
  EXPECT_EQ(b2->transform.localScale(), engine::Vec3(2));
  // The instance's own children are added to those of the prefab: Light is still found under Buoy2
  // further down.
  EXPECT_NE(b2->FindChild("Flag"), nullptr);

  // Each instance's "./Light" points at its own light, and the ids it was given are usable.
  auto* l1 = b1->GetComponent<testing_support::Linker>();
  auto* l2 = b2->GetComponent<testing_support::Linker>();
  // Had the relative reference been resolved once for the prefab, both instances would share one
  // light, and one of these two checks would fail.
  EXPECT_EQ(l1->target.get(), b1->FindChild("Light"));
  EXPECT_EQ(l2->target.get(), b2->FindChild("Light"));
  // The reverse direction: the light's linker must reach the root of its own instance, and the
  // recorder that sits on the same light.
  auto* back = b2->FindChild("Light")->GetComponent<testing_support::Linker>();
  EXPECT_EQ(back->target.get(), b2);
  EXPECT_EQ(back->recorder.get(), b2->FindChild("Light")->GetComponent<testing_support::Recorder>());
  // The first buoy keeps the prefab's speed although the second sets 4.5, so a set changes one
  // instance and not the prefab they share.
  EXPECT_FLOAT_EQ(l1->speed, 1.0f);
  EXPECT_FLOAT_EQ(l2->speed, 4.5f);
  EXPECT_EQ(l2->offset, engine::Vec3(1, 2, 3));
  // An id given to an instance works like that of a plain object, even for a reference from
  // outside the prefab.
  EXPECT_EQ(Only(world, "User")->GetComponent<testing_support::Linker>()->target.get(), b1);
  // The label set on the second buoy reaches a component on its child, while an instance without
  // that set still records the prefab's own label.
  EXPECT_TRUE(testing_support::Recorder::Has("lamp.Created"));
  EXPECT_TRUE(testing_support::Recorder::Has("beacon.Created"));
}

TEST(SceneFile, BadPrefabInstancesNameTheFileTheObjectAndTheField) {
  // A set key that leads to no child or component of the prefab is reported as "set." and the key.
  // Once the component is found, a wrong field or value is reported as on a plain object, for
  // example "Linker.sped".
  const BadCase cases[] = {
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "name": "B", "set": {"Light/Lamp.x": 1}}]})",
       "level.json: object \"B\": field \"set.Light/Lamp.x\": prefab \"prefabs/Buoy.json\" has no component \"Lamp\" "
       "on \"Light\""},
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "name": "B", "set": {"Mast/Recorder.label": "x"}}]})",
       "field \"set.Mast/Recorder.label\": prefab \"prefabs/Buoy.json\" has no child \"Mast\""},
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "name": "B", "set": {"Linker.sped": 1}}]})",
       "level.json: object \"B\": field \"Linker.sped\": \"Linker\" has no field \"sped\""},
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "name": "B", "set": {"Linker.speed": "fast"}}]})",
       "level.json: object \"B\": field \"Linker.speed\": expected a number"},
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "name": "B", "set": {"speed": 1}}]})",
       "field \"set.speed\": a set names [child/path/]Component.field"},
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "name": "B", "colour": 1}]})",
       "object \"B\": field \"colour\": unknown key for a prefab instance"},
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "name": "B", "position": [1, 2]}]})",
       "object \"B\": field \"position\": expected [x, y, z]"},
      {R"({"objects": [{"prefab": "prefabs/Buoy.json", "id": "x"}, {"prefab": "prefabs/Buoy.json", "id": "x"}]})",
       "id \"x\" is used twice"},
      {R"({"objects": [{"prefab": "prefabs/Nope.json", "name": "B"}]})",
       "object \"B\": prefab file \"prefabs/Nope.json\" cannot be read"},
      {R"({"objects": [{"prefab": "../Buoy.json"}]})", "must be a path inside the scenes folder"},
      {R"({"objects": [{"prefab": "prefabs/Two.json"}]})", "a prefab file holds \"objects\" with exactly one object"},
  };
  for (const BadCase& c : cases) {
    // A new world for each case, so the object count afterwards cannot include leftovers from the
    // one before.
    engine::World world;
    std::string message;
    try {
      world.StartScene(engine::ParseSceneText(c.text, "level.json", Scenes()));
    } catch (const engine::DataError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << "for " << c.text << "\n got: " << message;
    EXPECT_EQ(world.objectCount(), 0u) << c.text;
  }
}

}  // namespace

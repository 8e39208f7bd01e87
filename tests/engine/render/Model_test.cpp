// Models from glTF binary files: the mirror into the world's frame, parts built from nodes
// (pivots, leaving nodes out, nodes sharing a mesh), materials baked per vertex, and every
// kind of broken file stopping with a message that says what is wrong.
#include "engine/render/Model.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <thread>

#include <unistd.h>

#include "engine/render/ModelCache.h"
#include "support/Glb.h"

using namespace engine;
using nlohmann::json;

namespace {

// Feeds GLB bytes from GlbFixture through ParseModel and checks the Model that comes out, along
// with the parts BuildPart makes from it. The failure cases edit the fixture's JSON or binary data
// first and serialise it with Bytes() afterwards, so each edit has to come before that call. The
// cache test writes fixtures to a temporary folder instead and asks the shared ModelCache for
// parts, comparing pointers to see which requests end in the same one.
TEST(Model, MirrorsXIntoTheWorldFrameAndKeepsNamesAndHierarchy) {
  Model m = ParseModel(GlbFixture().Bytes(), "test.glb");
  ASSERT_EQ(m.nodes.size(), 4u);
  EXPECT_EQ(m.roots, (std::vector<int>{0}));
  EXPECT_EQ(m.nodes[1].name, "Door");
  EXPECT_EQ(m.nodes[1].parent, 0);
  EXPECT_EQ(m.FindNode("WheelR"), 3);
  EXPECT_EQ(m.FindNode("Funnel"), -1);
  const ModelPrimitive& p = m.meshes[0].primitives[0];
  EXPECT_EQ(p.vertices[1].position, Vec3(-1, 0, 0));
  EXPECT_EQ(p.vertices[1].normal, Vec3(0, 0, 1));
  // Column 3 of a glm matrix is its translation, so the mirror has to reach node transforms as
  // well as vertices: x comes out negative here while y and z keep their sign.
  EXPECT_EQ(Vec3(m.NodeToModel(1)[3]), Vec3(-1, 2, 3));
  EXPECT_EQ(m.Triangles(), 4u);
}

TEST(Model, PartsTakeANodeWithItsPivotAtTheOriginAndLeaveNodesOut) {
  Model m = ParseModel(GlbFixture().Bytes(), "test.glb");
  auto whole = m.BuildPart("", {});
  EXPECT_EQ(whole->triangles(), 4u);
  ASSERT_EQ(whole->batches.size(), 1u);  // untextured, opaque: one draw whatever the materials
  EXPECT_EQ(whole->batches[0].indexCount, 12u);

  auto door = m.BuildPart("Door", {});
  EXPECT_EQ(door->triangles(), 1u);
  // The door's own vertex (glTF 1,0,0) sits at -1 from its pivot, not from the model's origin.
  const PartGeometry doorGeometry = door->Geometry();
  EXPECT_EQ(doorGeometry.vertices[1].position, Vec3(-1, 0, 0));
  EXPECT_EQ(doorGeometry.vertices[0].surface.w, 1.0f) << "the Paint material takes the renderer's paint";

  auto rest = m.BuildPart("", {"Door", "WheelL"});
  EXPECT_EQ(rest->triangles(), 2u);
  const PartGeometry restGeometry = rest->Geometry();
  EXPECT_EQ(restGeometry.vertices[0].surface, Vec4(0.25f, 0.75f, 0, 0));
  // Linear 0.5 grey comes back as the display value a scene would write for it.
  EXPECT_NEAR(restGeometry.vertices[0].color.r, 0.7354f, 1e-3f);

  EXPECT_THROW(m.BuildPart("Funnel", {}), ModelError);
  EXPECT_THROW(m.BuildPart("", {"Funnel"}), ModelError);
}

TEST(Model, VertexColoursTintTheirOwnVerticesAndOthersStayWhite) {
  GlbFixture f;
  const float colours[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  size_t at = (f.bin.size() + 3) / 4 * 4;
  f.bin.resize(at + sizeof colours);
  std::memcpy(f.bin.data() + at, colours, sizeof colours);
  f.gltf["buffers"][0]["byteLength"] = f.bin.size();
  f.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", sizeof colours}});
  f.gltf["accessors"].push_back(
      {{"bufferView", f.gltf["bufferViews"].size() - 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}});
  f.gltf["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = f.gltf["accessors"].size() - 1;
  Model m = ParseModel(f.Bytes(), "test.glb");
  EXPECT_EQ(m.meshes[0].primitives[0].colors.size(), 3u);
  EXPECT_TRUE(m.meshes[2].primitives[0].colors.empty());

  // The hull's green vertex times its 0.5 grey, in display values; the wheels keep white.
  const PartGeometry hull = m.BuildPart("", {"Door", "WheelL", "WheelR"})->Geometry();
  ASSERT_EQ(hull.vertices.size(), 3u);
  EXPECT_NEAR(hull.vertices[1].color.r, 0.0f, 1e-6f);
  EXPECT_NEAR(hull.vertices[1].color.g, 0.7354f, 1e-3f);
  EXPECT_NEAR(hull.vertices[2].color.b, 0.7354f, 1e-3f);
  const PartGeometry wheel = m.BuildPart("WheelL", {})->Geometry();
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(wheel.vertices[1].color[c], 1.0f, 1e-5f) << c;
}

TEST(Model, VertexIndicesTakeTwoBytesWhileTheVerticesAllowIt) {
  for (size_t vertices : {size_t(3), size_t(0x10000), size_t(0x10001), size_t(1) << 22}) {
    VertexIndices indices;
    indices.Resize(2, vertices);
    indices.Set(0, std::uint32_t(vertices - 1));
    indices.Set(1, 0);
    EXPECT_EQ(indices[0], vertices - 1) << vertices;
    EXPECT_EQ(indices[1], 0u) << vertices;
    EXPECT_EQ(indices.size(), 2u);
    EXPECT_EQ(indices.bytes(), vertices <= 0x10000 ? 4u : 8u) << vertices;
  }
}

TEST(Model, APictureSplitsItsMaterialIntoABatchOfItsOwn) {
  Model m = ParseModel(GlbFixture().WithPicture().Bytes(), "test.glb");
  ASSERT_EQ(m.pictures.size(), 1u);
  const ModelPicture& p = m.pictures[0];
  EXPECT_EQ(p.width, 2);
  // At width 2 and four bytes a pixel, these 8 bytes are the first row: opaque red, then opaque
  // green.
  EXPECT_EQ(std::vector<std::uint8_t>(p.rgba.begin(), p.rgba.begin() + 8),
            (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));
  EXPECT_EQ(m.meshes[0].primitives[0].vertices[1].uv, Vec2(1, 0));
  auto whole = m.BuildPart("", {});
  ASSERT_EQ(whole->batches.size(), 2u);
  EXPECT_EQ(whole->batches[0].picture, nullptr);
  // The batch points at the element inside m.pictures and not at a copy, so m has to outlive any
  // use of this pointer.
  EXPECT_EQ(whole->batches[1].picture, &p);
  EXPECT_EQ(whole->batches[0].indexCount + whole->batches[1].indexCount, 12u);
  // Batches lie back to back in one index list, so the second starts where the first ends and
  // together they cover all 12 indices.
  EXPECT_EQ(whole->batches[1].firstIndex, whole->batches[0].indexCount);
}

TEST(Model, BrokenFilesSayWhatIsWrong) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each changes the
    // fixture it is handed.
    void (*breakIt)(GlbFixture&);
    const char* message;
  } cases[] = {
      {"not a glb", [](GlbFixture& f) { f.gltf = json::object(); }, ""},
      {"no position", [](GlbFixture& f) { f.gltf["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
       "has no POSITION"},
      {"index past the vertices", [](GlbFixture& f) { f.bin[72] = 7; }, "point past the last vertex"},
      {"accessor past its view", [](GlbFixture& f) { f.gltf["accessors"][0]["count"] = 30; }, "past the end"},
      {"lines", [](GlbFixture& f) { f.gltf["meshes"][0]["primitives"][0]["mode"] = 1; }, "not made of triangles"},
      {"two nodes of one name", [](GlbFixture& f) { f.gltf["nodes"][2]["name"] = "Door"; }, "named twice"},
      {"a missing material", [](GlbFixture& f) { f.gltf["meshes"][0]["primitives"][0]["material"] = 9; }, ""},
      {"an outside file",
       [](GlbFixture& f) {
         // The buffer is added after the existing one, which leaves the rest of the file as it was
         // and makes the uri the thing to complain about.
         f.gltf["buffers"].push_back({{"byteLength", 4}, {"uri", "../../secret.bin"}});
       },
       "outside file"},
      {"a position that is not a number",
       [](GlbFixture& f) {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         // The binary data is a byte array, so the float is copied in bytewise over its first four
         // bytes.
         std::memcpy(f.bin.data(), &nan, 4);
       },
       "not a number"},
  };
  for (const Case& c : cases) {
    GlbFixture f;
    c.breakIt(f);
    // Thirteen bytes of text are one more than the 12-byte GLB header, so this input is not turned
    // away merely for being too short to hold one.
    std::vector<std::uint8_t> bytes =
        std::string(c.name) == "not a glb"
            ? std::vector<std::uint8_t>{'{', '}', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}
            : f.Bytes();
    try {
      ParseModel(bytes, "ships/Broken.glb");
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ModelError& e) {
      std::string what = e.what();
      // Searching backwards from position 0 can match at the start alone, which makes this a
      // "starts with" check: every message must open with the name given to ParseModel.
      EXPECT_EQ(what.rfind("ships/Broken.glb: ", 0), 0u) << c.name << ": " << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
  }
  // A picture claiming 65536 pixels a side is refused before anything is decoded.
  {
    GlbFixture f;
    f.WithPicture();
    // A PNG opens with an 8-byte signature, then a 4-byte length and a 4-byte type, so the width
    // begins at byte 16, most significant byte first. Its first byte is already 0 for a picture 2
    // wide; 01 00 00 after it makes 65536.
    size_t png = f.gltf["bufferViews"][4]["byteOffset"].get<size_t>();
    f.bin[png + 16 + 1] = 1;  // IHDR width 0x00010000
    f.bin[png + 16 + 2] = 0;
    f.bin[png + 16 + 3] = 0;
    try {
      ParseModel(f.Bytes(), "big.glb");
      ADD_FAILURE() << "a huge picture loaded";
    } catch (const ModelError& e) {
      EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
  }
  // Cut short anywhere, a good file still fails cleanly.
  std::vector<std::uint8_t> good = GlbFixture().Bytes();
  // 11 is one byte short of the file header, and 20 ends right after the first chunk's own 8-byte
  // header, before any JSON. The last cut loses just the final four bytes.
  for (size_t cut : {size_t(11), size_t(20), good.size() / 2, good.size() - 4}) {
    std::vector<std::uint8_t> part(good.begin(), good.begin() + std::ptrdiff_t(cut));
    EXPECT_THROW(ParseModel(part, "cut.glb"), ModelError) << cut;
  }
}

// Reading ahead, from several threads at once: each model is read once and Load hands back
// that one; a broken or missing one is left for Load, which says what is wrong.
TEST(ModelCache, ReadsAheadSideBySideAndLeavesFailuresToLoad) {
  std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("models-ahead-" + std::to_string(::getpid()));
  GlbFixture().Write(root / "models" / "test" / "Ahead.glb");
  GlbFixture broken;
  broken.gltf = json::object();
  broken.Write(root / "models" / "test" / "Broken.glb");
  ModelCache& cache = ModelCache::Get();
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      for (const char* name : {"test/Ahead", "test/Broken", "test/Missing", "../x"})
        cache.Preread(root, i % 2 ? name : "test/Ahead");
    });
  for (std::thread& t : threads) t.join();
  auto model = cache.Load(root, "test/Ahead");
  ASSERT_TRUE(model);
  EXPECT_EQ(model->name, "test/Ahead");
  EXPECT_EQ(cache.Load(root, "test/Ahead"), model);
  EXPECT_THROW(cache.Load(root, "test/Broken"), ModelError);
  EXPECT_THROW(cache.Load(root, "test/Missing"), ModelError);
  std::filesystem::remove_all(root);
}

// At a scene change the cache lets go of what nothing holds: a part held keeps its model
// (the part points into it), a model held by nothing is read again when next asked for.
TEST(ModelCache, TrimLetsGoWhatNothingHoldsAndKeepsTheModelsOfHeldParts) {
  std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("models-trim-" + std::to_string(::getpid()));
  GlbFixture().Write(root / "models" / "test" / "Kept.glb");
  GlbFixture().Write(root / "models" / "test" / "Gone.glb");
  ModelCache& cache = ModelCache::Get();
  const Model* keptModel = cache.Load(root, "test/Kept").get();
  auto wheel = cache.Part(root, "test/Kept", "WheelL", {});
  std::uint32_t doorId = cache.Part(root, "test/Kept", "Door", {})->id;
  std::uint32_t goneId = cache.Part(root, "test/Gone", "", {})->id;
  std::uint32_t wheelId = wheel->id;
  EXPECT_THROW(cache.Part(root, "test/Kept", "Funnel", {}), ModelError);

  ModelCache::Trimmed gone = cache.Trim();  // with no empty entry left by the failed part
  EXPECT_THROW(cache.Part(root, "test/Kept", "Funnel", {}), ModelError) << "fails again, not null";
  auto has = [](const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  EXPECT_TRUE(has(gone.parts, doorId));
  EXPECT_TRUE(has(gone.parts, goneId));
  EXPECT_FALSE(has(gone.parts, wheelId));
  EXPECT_EQ(cache.Load(root, "test/Kept").get(), keptModel) << "its wheel is still drawn";
  EXPECT_EQ(cache.Part(root, "test/Kept", "WheelR", {}), wheel) << "the twin still shares the held part";
  auto door = cache.Part(root, "test/Kept", "Door", {});
  EXPECT_NE(door->id, doorId) << "a part let go is built again, under a new id";
  EXPECT_EQ(cache.Part(root, "test/Gone", "", {})->triangles(), cache.Part(root, "test/Kept", "", {})->triangles());

  wheel.reset();
  door.reset();
  EXPECT_FALSE(cache.Trim().parts.empty());
  EXPECT_TRUE(cache.Trim().parts.empty()) << "nothing left to let go";
  std::filesystem::remove_all(root);
}

// Once its parts are uploaded a model lets its vertices go; a part uploaded or made later
// reads them back from the file and comes out as it would have. One parsed from memory has
// no file to read them from, so it keeps them.
TEST(ModelCache, ModelsLetTheirVerticesGoAndReadThemBackForLaterParts) {
  std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("models-release-" + std::to_string(::getpid()));
  GlbFixture().Write(root / "models" / "test" / "Light.glb");
  ModelCache& cache = ModelCache::Get();
  auto whole = cache.Part(root, "test/Light", "", {});
  auto wheel = cache.Part(root, "test/Light", "WheelL", {});
  PartGeometry before = whole->Geometry(), wheelBefore = wheel->Geometry();
  ASSERT_FALSE(before.vertices.empty());

  EXPECT_TRUE(cache.ReleaseVertices());
  EXPECT_FALSE(cache.ReleaseVertices()) << "already gone";
  auto model = cache.Load(root, "test/Light");
  for (const ModelMesh& mesh : model->meshes)
    for (const ModelPrimitive& p : mesh.primitives) EXPECT_TRUE(p.vertices.empty() && p.indices.size() == 0);

  auto door = cache.Part(root, "test/Light", "Door", {});  // a part made after: read back
  EXPECT_GT(door->vertexCount, 0u);
  EXPECT_TRUE(cache.ReleaseVertices());
  PartGeometry after = whole->Geometry();  // uploaded again: read back
  ASSERT_EQ(after.vertices.size(), before.vertices.size());
  EXPECT_EQ(after.indices, before.indices);
  for (size_t i = 0; i < after.vertices.size(); ++i) {
    EXPECT_EQ(after.vertices[i].position, before.vertices[i].position) << i;
    EXPECT_EQ(after.vertices[i].normal, before.vertices[i].normal) << i;
    EXPECT_EQ(after.vertices[i].color, before.vertices[i].color) << i;
  }
  EXPECT_EQ(wheel->Geometry().indices, wheelBefore.indices);

  Model parsed = ParseModel(GlbFixture().Bytes(), "memory.glb");
  EXPECT_FALSE(parsed.ReleaseVertices());
  EXPECT_FALSE(parsed.meshes[0].primitives[0].vertices.empty());
  std::filesystem::remove_all(root);
}

TEST(ModelCache, NamesStayInsideTheModelsFolderAndTwinNodesShareAPart) {
  for (const char* bad :
       {"", "/etc/passwd", "../scenes/Menu", "ships/../x", "ships\\Ferry", "ships/Ferry.glb", "ships//Ferry", "ships/"})
    EXPECT_THROW(ModelCache::CheckName(bad), ModelError) << bad;
  EXPECT_NO_THROW(ModelCache::CheckName("ships/Paddle_Steamer-2"));

  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / ("models-" + std::to_string(::getpid()));
  // The name "test/Car" stands for models/test/Car.glb below the root, which is why names carry no
  // extension.
  GlbFixture().Write(root / "models" / "test" / "Car.glb");

  ModelCache& cache = ModelCache::Get();
  auto left = cache.Part(root, "test/Car", "WheelL", {});
  auto right = cache.Part(root, "test/Car", "WheelR", {});
  EXPECT_EQ(left, right) << "wheels sharing a mesh draw as one part";
  EXPECT_NE(cache.Part(root, "test/Car", "Door", {}), left);
  // The list of nodes left out counts as a set: its order must not lead to a second part.
  EXPECT_EQ(cache.Part(root, "test/Car", "", {"WheelR", "Door"}), cache.Part(root, "test/Car", "", {"Door", "WheelR"}));
  EXPECT_THROW(cache.Load(root, "test/Bus"), ModelError);

  // The same when the file holds the wheel's mesh twice, and when a wheel is a pivot with the
  // mesh on a child below it.
  GlbFixture twins;
  twins.gltf["meshes"].push_back(twins.gltf["meshes"][2]);
  // Index 3 is the copy just appended, so WheelR no longer names the same mesh as WheelL.
  twins.gltf["nodes"][3]["mesh"] = 3;
  twins.gltf["nodes"][2].erase("mesh");
  // Node 4 does not exist until the next statement appends it after the fixture's four nodes, 0 to
  // 3.
  twins.gltf["nodes"][2]["children"] = {4};
  twins.gltf["nodes"].push_back({{"name", "Tyre"}, {"mesh", 2}});
  twins.Write(root / "models" / "test" / "Van.glb");
  // The wheels now differ in mesh index and in node layout, so a shared part has to come from what
  // the parts contain.
  EXPECT_EQ(cache.Part(root, "test/Van", "WheelL", {}), cache.Part(root, "test/Van", "WheelR", {}));
  EXPECT_NE(cache.Part(root, "test/Van", "WheelL", {}), cache.Part(root, "test/Van", "Door", {}));
  std::filesystem::remove_all(root);
}

}  // namespace

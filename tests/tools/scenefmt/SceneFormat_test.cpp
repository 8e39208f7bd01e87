// The compact scene layout: shortest floats that read back exactly, one-line lists and small
// objects, trees broken over lines, stable output, and every committed scene in that layout.
#include "tools/scenefmt/SceneFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

using scenefmt::FormatSceneText;
using scenefmt::ShortestFloat;

namespace {

TEST(ShortestFloat, PrintsTheFewestDigitsThatReadBackToTheSameFloat) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {
      {3.5999999999999996, "3.6"},
      {0.1, "0.1"},
      {1.0, "1.0"},
      {-0.0, "-0.0"},
      {-76.0, "-76.0"},
      {0.30000001192092896, "0.3"},
      {123456789.0, "123456792.0"},
      {1e-7, "1e-07"},
      {16777217.0, "16777216.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestFloat(c.in), c.out) << c.in;
  // Every text read the engine's way (as a double, narrowed) lands on the float it came from.
  for (float f : {0.1f, 1.0f / 3, 3.14159265f, 1e30f, 7.0e-39f, 0.7f, 1234.5678f}) {
    std::string s = ShortestFloat(f);
    EXPECT_EQ(float(std::stod(s)), f) << s;
  }
  EXPECT_THROW(ShortestFloat(1e300), scenefmt::FormatError);
}

TEST(FormatSceneText, KeepsKeyOrderAndPutsWhatFitsOnOneLine) {
  std::string in = R"({"objects":[{"name":"Star","position":[1.5,0.0,-3.5999999999999996],
    "components":[{"type":"MeshRenderer","mesh":"box"}]},
    {"name":"Root","active":false,"children":[{"name":"StartPoint","position":[-76,0,-40]}]}]})";
  EXPECT_EQ(FormatSceneText(in),
            "{\n"
            "  \"objects\": [\n"
            "    {\"name\": \"Star\", \"position\": [1.5, 0.0, -3.6], \"components\": [{\"type\": \"MeshRenderer\", "
            "\"mesh\": \"box\"}]},\n"
            "    {\n"
            "      \"name\": \"Root\",\n"
            "      \"active\": false,\n"
            "      \"children\": [{\"name\": \"StartPoint\", \"position\": [-76, 0, -40]}]\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

TEST(FormatSceneText, BreaksWhatIsTooLongOrTooDeepAndIsStable) {
  // A list too long for a line, and a value four levels deep.
  nlohmann::json doc;
  doc["list"] = std::vector<int>(60, 12345);
  doc["deep"] = nlohmann::json::parse(R"({"a": [{"b": [1]}]})");
  doc["text"] = "\"quoted\" \u00e9";
  std::string once = FormatSceneText(doc.dump());
  EXPECT_EQ(once.find("\"list\": [12345"), std::string::npos);
  EXPECT_NE(once.find("\"deep\": {\n"), std::string::npos);
  EXPECT_NE(once.find(R"("text": "\"quoted\" é")"), std::string::npos);
  std::istringstream lines(once);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(int(line.size()), scenefmt::kLineWidth) << line;
  EXPECT_EQ(FormatSceneText(once), once);
  EXPECT_EQ(nlohmann::json::parse(once), doc);
  EXPECT_THROW(FormatSceneText("{\"objects\": [}"), scenefmt::FormatError);
}

// Every scene and prefab file in the assets is committed formatted, so diffs stay small and
// a hand edit is easy to review. Fix with: ./build/harbour_scenefmt assets tests/data
TEST(FormatSceneText, EveryCommittedSceneFileIsFormatted) {
  namespace fs = std::filesystem;
  int scenes = 0;
  std::vector<fs::directory_entry> files;
  for (const char* root : {HARBOUR_DEFAULT_ASSETS, HARBOUR_TEST_DATA})
    for (const auto& e : fs::recursive_directory_iterator(root)) files.push_back(e);
  for (const auto& e : files) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object() || !j.contains("objects")) continue;
    ++scenes;
    EXPECT_TRUE(FormatSceneText(ss.str()) == ss.str())
        << e.path() << " is not formatted: run ./build/harbour_scenefmt on it";
  }
  EXPECT_GT(scenes, 10);
}

}  // namespace

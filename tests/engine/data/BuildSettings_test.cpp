// build.json: every key and name is checked, and a bad first scene is blamed on it.
#include "engine/data/BuildSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/data/Codec.h"
#include "engine/scene/Layers.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a small assets folder with one loadable scene, Start, so that a case fails for
// its settings and not for a missing scene. Load writes a build.json there and turns the outcome
// into a string, which the table compares with the expected message.
class BuildFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("harbour-build-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "scenes");
    std::ofstream(root_ / "scenes" / "Start.json") << R"({"objects": []})";
  }
  void TearDown() override {
    fs::remove_all(root_);
    // Layer names are kept outside this fixture, so without the reset the names set by the good
    // case could reach later tests.
    engine::layers::ResetNames();
  }
  // The message of the DataError the text gives, or "" when it loads.
  std::string Load(const std::string& text) {
    // Opening the file truncates it, so each case replaces the settings of the one before; the
    // stream closes here, ahead of the load.
    std::ofstream(root_ / "build.json") << text;
    try {
      engine::BuildSettings::Load(root_);
    } catch (const engine::DataError& e) {
      return e.what();
    }
    return "";
  }
  fs::path root_;
};

TEST_F(BuildFile, BadSettingsNameTheFileAndTheKey) {
  // The layer keys probe the number check: "08" is refused for its leading zero, "32" is one past
  // the highest layer, 31, and 4294967304 is 2^32 + 8, which would pass as layer 8 if it were cut
  // to 32 bits.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"scenes": ["Start"], "layers": {"8": "Ground", "31": "Top"}})", ""},
      {R"({"scenes": ["Start"], "layer": {"8": "Ground"}})", "build.json: unknown key \"layer\""},
      {R"({"scenes": ["Start"], "layers": {"8x": "Ground"}})", "field \"layers\": \"8x\" must be a layer number"},
      {R"({"scenes": ["Start"], "layers": {"08": "Ground"}})", "\"08\" must be a layer number"},
      {R"({"scenes": ["Start"], "layers": {"32": "Ground"}})", "\"32\" must be a layer number"},
      {R"({"scenes": ["Start"], "layers": {"4294967304": "Ground"}})", "must be a layer number"},
      {R"({"scenes": ["Start"], "layers": {"8": 1e400}})",
       "build.json: malformed JSON at line 1, column 39: number overflow"},
      {R"({"scenes": ["Missing", "Start"]})", "field \"scenes\": scene \"Missing\" has no file scenes/Missing.json"},
      {R"({"scenes": ["../Start"]})", "field \"scenes\": the string \"../Start\" is not a scene name"},
      {R"({"scenes": []})", "field \"scenes\": expected a list of scene names"},
  };
  for (const Case& c : cases) {
    std::string message = Load(c.text);
    // An empty expected message means the text must load. It needs its own branch because
    // searching for an empty string succeeds in any text, so an unexpected error would go
    // unnoticed.
    if (!*c.message)
      EXPECT_EQ(message, "") << c.text;
    else
      EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\n got: " << message;
  }
}

TEST_F(BuildFile, AFolderInItsPlaceIsReported) {
  fs::create_directory(root_ / "build.json");
  // Stays empty if nothing is thrown, and the search below then fails.
  std::string message;
  try {
    engine::BuildSettings::Load(root_);
  } catch (const engine::DataError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("build.json: cannot be read (is a directory); is --assets right?"), std::string::npos)
      << message;
}

}  // namespace

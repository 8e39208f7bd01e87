// Every kind of name scene data can hold is checked when the scene loads: the run stops with
// exit 3 and one line naming the file, the object and the field, before anything of the scene
// runs. Each case is a one-scene game in a folder of its own, run through the real runner.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Runner.h"
#include "support/Recorder.h"

namespace {

namespace fs = std::filesystem;

// One row of the table: a component list that holds a single bad name, and the error it must
// cause. The fixture turns the row into a game on disk, runs it, and looks for the field and
// message in what the run wrote to stderr.
struct NameCase {
  const char* kind;
  const char* components;  // of the object "Thing"; a "Panel" with a Recorder sits next to it
  // Written as Component.field, the form in which the error names it.
  const char* field;
  // Matched directly after the file, object and field, so it must be the beginning of the message;
  // the end may be left off, as the "Pong" row does with the list of known operations.
  const char* message;
};
// GoogleTest finds this by its name and argument type, and prints the kind in failure output
// instead of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.kind; }

// A new row needs a kind that is unique even without its punctuation and spaces, since both the
// folder and the test name are made from it. In the last row the picture file exists but its
// content is bad, so the message goes on with that file's name and the place inside it.
const NameCase kCases[] = {
    {"button operation", R"({"type": "Button", "onClick": [{"target": "panel", "operation": "Pnig"}]})",
     "Button.onClick", "no component of \"Canvas/Panel\" has an operation \"Pnig\" (it has: Ping, PingWith)"},
    {"slider operation", R"({"type": "Slider", "onValueChanged": [{"target": "panel", "operation": "Pong"}]})",
     "Slider.onValueChanged", "no component of \"Canvas/Panel\" has an operation \"Pong\""},
    {"call without a target", R"({"type": "Button", "onClick": [{"target": null, "operation": "Ping"}]})",
     "Button.onClick", "a call needs a target object, got null"},
    {"material float", R"({"type": "MeshRenderer", "material": {"floats": {"_Faom": 1}}})", "MeshRenderer.material",
     "floats: \"_Faom\" is no property anything reads"},
    {"material offset", R"({"type": "MeshRenderer", "material": {"offsets": {"_Scroll": [0, 1]}}})",
     "MeshRenderer.material", "offsets: \"_Scroll\" is no property anything reads"},
    {"surface pattern", R"({"type": "MeshRenderer", "material": {"pattern": "wood"}})", "MeshRenderer.material",
     "pattern: expected \"none\", \"stripes\", \"checker\" or \"planks\", got the string \"wood\""},
    {"mesh", R"({"type": "MeshRenderer", "mesh": "teapot"})", "MeshRenderer.mesh",
     "expected \"box\", \"cylinder\", \"sphere\", \"capsule\", \"plane\" or \"star\", got the string \"teapot\""},
    {"enum as a number", R"({"type": "Text", "alignment": 1})", "Text.alignment",
     "expected \"left\", \"center\" or \"right\", got the number 1"},
    {"enum by a wrong name", R"({"type": "Slider", "direction": "downwards"})", "Slider.direction",
     "expected \"leftToRight\", \"rightToLeft\", \"bottomToTop\" or \"topToBottom\""},
    {"enum of a physics shape", R"({"type": "CapsuleCollider", "direction": "w"})", "CapsuleCollider.direction",
     "expected \"x\", \"y\" or \"z\""},
    {"fill origin its fill lacks", R"({"type": "Image", "fillMethod": "horizontal", "fillOrigin": "top"})",
     "Image.fillOrigin", "a horizontal fill starts at \"left\" or \"right\""},
    {"sound clip", R"({"type": "AudioSource", "clip": "Horn2"})", "AudioSource.clip",
     "no sound clip \"Horn2\" (looked for resources/Horn2.wav)"},
    {"click sound", R"({"type": "Button", "clickSound": "Clack"})", "Button.clickSound", "no sound clip \"Clack\""},
    {"particle effect", R"({"type": "ParticleEmitter", "preset": "smoke"})", "ParticleEmitter.preset",
     "no effect \"smoke\""},
    {"picture", R"({"type": "Image", "sprite": "Padlock"})", "Image.sprite", "no picture \"Padlock\""},
    {"drawn picture", R"({"type": "Image", "sprite": "Broken"})", "Image.sprite",
     "Broken.shape.json: layers: item 0: shapes: shape 0: unknown shape \"star\""},
};

// Each case gets its own folder with a build file, one sound and one broken drawing. Only the
// scene differs from case to case, and Run writes it.
class NameChecks : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    // The process id separates test processes and the slug separates cases, so runs side by side
    // do not delete each other's files.
    root_ = fs::path(::testing::TempDir()) / ("names-" + std::to_string(::getpid()) + "-" + Slug());
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "resources");
    std::ofstream(root_ / "build.json") << R"({"scenes": ["Case"]})";
    std::ofstream(root_ / "resources" / "Beep.wav") << "RIFF";  // only looked for, never played headless
    // The drawing is valid JSON of the expected outline; only the shape name is wrong, since
    // "star" is known as a mesh but not as a drawn shape.
    std::ofstream(root_ / "resources" / "Broken.shape.json")
        << R"({"size": 16, "layers": [{"shapes": [{"star": [0, 0, 1]}]}]})";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Makes the kind fit for a folder name: "sound clip" becomes "sound_clip".
  std::string Slug() const {
    std::string s = GetParam().kind;
    for (char& c : s)
      if (!std::isalnum((unsigned char)c)) c = '_';
    return s;
  }

  // Runs the one-scene game; returns the exit status and fills `stderrText`.
  int Run(const std::string& components, std::string& stderrText) {
    // The components text is pasted into the list as it stands, so it may hold several objects
    // separated by commas. The stream is closed before the game starts and reads the file.
    std::ofstream(root_ / "scenes" / "Case.json")
        << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"name": "Panel", "id": "panel", "components": [{"type": "Recorder"}]},
             {"name": "Thing", "components": [)"
        << components << "]}]}]}";
    // A named string, because argv keeps a bare pointer into it until RunGame has returned.
    std::string assets = root_.string();
    // Two frames bound the run, so a bad name that slips through ends in a wrong exit status and
    // not in a game that keeps running.
    std::vector<const char*> argv{"game",     "--headless", "--memory-store", "--log",       "off",
                                  "--frames", "2",          "--assets",       assets.c_str()};
    ::testing::internal::CaptureStderr();
    int status = engine::RunGame(int(argv.size()), argv.data(), {});
    // Capturing has to end before the checks, or their own output would be caught as well.
    stderrText = ::testing::internal::GetCapturedStderr();
    return status;
  }

  fs::path root_;
};

TEST_P(NameChecks, AnUncheckedNameStopsTheLoadNamingFileObjectAndField) {
  // The recorder's log is shared by the tests in this process; an old "Panel.Created" would fail
  // the last check.
  testing_support::Recorder::Clear();
  std::string err;
  ASSERT_EQ(Run(GetParam().components, err), engine::kExitData) << err;
  // For the "mesh" row this gives: Case.json: object "Canvas/Thing": field "MeshRenderer.mesh":
  // and then the message.
  std::string where = "Case.json: object \"Canvas/Thing\": field \"" + std::string(GetParam().field) + "\": ";
  EXPECT_NE(err.find(where + GetParam().message), std::string::npos)
      << "expected: " << where << GetParam().message << "\n     got: " << err;
  // Panel stands before Thing in the scene, so if objects were created while later ones were still
  // being checked, its entry would show up here.
  EXPECT_FALSE(testing_support::Recorder::Has("Panel.Created")) << "nothing of the scene ran";
}

// The function builds the test name from the kind, because GoogleTest wants names that are unique
// and free of spaces: "enum as a number" becomes EnumAsANumber.
INSTANTIATE_TEST_SUITE_P(EveryKind, NameChecks, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string s = info.param.kind;
  std::string out;
  bool upper = true;
  for (char c : s) {
    if (!std::isalnum((unsigned char)c)) {
      // The separator itself is dropped; it only makes the next letter a capital.
      upper = true;
      continue;
    }
    out += upper ? char(std::toupper((unsigned char)c)) : c;
    upper = false;
  }
  return out;
});

TEST(NameChecks, TheSameSceneWithGoodNamesRuns) {
  // The cases' neighbours, spelled right: the table's failures come from the one bad name.
  const char* good = R"({"type": "Button", "clickSound": "Beep", "onClick": [{"target": "panel", "operation": "Ping"}]},
      {"type": "AudioSource", "clip": "Beep"}, {"type": "Text", "alignment": "right"},
      {"type": "MeshRenderer", "mesh": "star", "material": {"pattern": "planks", "floats": {"_Glow": 1}}},
      {"type": "Image", "fillMethod": "vertical", "fillOrigin": "top"})";
  // The fixture depends on a table row, so this test sets up a folder of its own in the same
  // layout.
  fs::path root = fs::path(::testing::TempDir()) / ("names-good-" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "resources");
  std::ofstream(root / "build.json") << R"({"scenes": ["Case"]})";
  std::ofstream(root / "resources" / "Beep.wav") << "RIFF";
  std::ofstream(root / "scenes" / "Case.json")
      << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
           {"name": "Panel", "id": "panel", "components": [{"type": "Recorder"}]},
           {"name": "Thing", "components": [)"
      << good << "]}]}]}";
  std::string assets = root.string();
  std::vector<const char*> argv{"game",     "--headless", "--memory-store", "--log",       "off",
                                "--frames", "2",          "--assets",       assets.c_str()};
  // EXPECT lets the test go on after a failure, so the folder is removed either way.
  EXPECT_EQ(engine::RunGame(int(argv.size()), argv.data(), {}), engine::kExitOk);
  fs::remove_all(root);
}

}  // namespace

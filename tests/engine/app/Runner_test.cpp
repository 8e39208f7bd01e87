// The headless runner, run in-process on the test assets: scripted input, the trace,
// determinism, and its exit codes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"
#include "engine/data/Registry.h"
#include "engine/scene/System.h"
#include "engine/scene/World.h"

namespace {

// Moves its object toward the finger, counts presses and keys; a little of everything the
// runner feeds in, so the trace changes from frame to frame.
class Follower : public engine::Component {
 public:
  int presses = 0;
  int keyFrames = 0;
  int messages = 0;
  static int shared;
  void Update() override {
    for (auto& e : world().input.pointerEvents())
      if (e.kind == engine::PointerEvent::Kind::Press) ++presses;
    if (auto p = world().input.PointerPosition(0)) {
      engine::Vec3 target(p->x / 100, 0, p->y / 100);
      transform().SetPosition(engine::Lerp(transform().position(), target, time().deltaTime * 3));
    }
    if (world().input.GetKey("Space")) ++keyFrames;
  }
  void Poke() { ++messages; }
};
int Follower::shared = 0;

ENGINE_COMPONENT(Follower) {
  r.Field("presses", &Follower::presses);
  r.Field("keyFrames", &Follower::keyFrames);
  r.Field("messages", &Follower::messages);
  r.Static("shared", &Follower::shared);
  r.Op("Poke", &Follower::Poke);
}

// Tests run as parallel processes: the process id keeps their files apart.
std::string Temp(const std::string& name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "-" + name;
}

std::string Data(const std::string& rel) { return std::string(HARBOUR_TEST_DATA) + "/" + rel; }

std::string Slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int RunHarbour(std::vector<std::string> args) {
  std::vector<const char*> argv{"harbour", "--headless", "--memory-store",           "--log",
                                "off",     "--assets",   HARBOUR_TEST_DATA "/assets"};
  for (auto& a : args) argv.push_back(a.c_str());
  return engine::RunGame(int(argv.size()), argv.data(), {});
}

TEST(Runner, ScriptedRunWritesTheSameTraceTwice) {
  std::string trace1 = Temp("trace1.jsonl"), trace2 = Temp("trace2.jsonl");
  const std::vector<std::string> common = {
      "--scene",
      "Follow",
      "--seconds",
      "3",
      "--input",
      Data("follow-input.json"),
      "--set",
      "shared=5",
      "--watch",
      "obj:Ball.position,obj:Ball.Follower.presses,obj:Ball.Follower.keyFrames,"
      "obj:Ball.Follower.messages,static:Follower.shared,obj:Ghost.position,scene"};
  auto args1 = common, args2 = common;
  args1.insert(args1.end(), {"--trace", trace1});
  args2.insert(args2.end(), {"--trace", trace2});
  ASSERT_EQ(RunHarbour(args1), engine::kExitOk);
  ASSERT_EQ(RunHarbour(args2), engine::kExitOk);
  std::string a = Slurp(trace1), b = Slurp(trace2);
  EXPECT_EQ(a, b);

  std::vector<std::string> lines;
  std::stringstream ss(a);
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 180u);
  auto last = nlohmann::json::parse(lines.back());
  EXPECT_EQ(last["frame"], 180);
  EXPECT_EQ(last["obj:Ball.Follower.presses"], 2);
  EXPECT_EQ(last["obj:Ball.Follower.keyFrames"], 30) << "held for 0.5 s at 60 frames a second";
  EXPECT_EQ(last["obj:Ball.Follower.messages"], 1) << "the message to a missing object was skipped, the run went on";
  EXPECT_EQ(last["static:Follower.shared"], 5);
  EXPECT_TRUE(last["obj:Ghost.position"].is_null());
  EXPECT_GT(last["obj:Ball.position"][0].get<double>(), 1.0);
}

// In a window without --dt the game runs on the real clock, and --seconds counts real
// seconds however many frames fit: a tiny window draws far faster than 60 frames a second,
// which a run cut at seconds x 60 frames would end long before its time. The frame that
// reaches the end is the last one, and the picture of the last frame is taken there.
TEST(WindowedRun, SecondsAreRealSecondsNotFramesAtSixty) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string trace = Temp("windowed.jsonl");
  const std::string shot = Temp("windowed.png");
  std::vector<const char*> argv{
      "harbour", "--memory-store", "--log",        "off",       "--assets",  HARBOUR_TEST_DATA "/assets",
      "--scene", "RenderTest",     "--size",       "32x18",     "--seconds", "0.6",
      "--trace", trace.c_str(),    "--screenshot", shot.c_str()};
  int status = engine::RunGame(int(argv.size()), argv.data(), {});
  if (status == 1 && !std::filesystem::exists(trace)) GTEST_SKIP() << "no GL window on the offscreen video driver here";
  ASSERT_EQ(status, engine::kExitOk);
  std::vector<std::string> lines;
  std::stringstream ss(Slurp(trace));
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  auto last = nlohmann::json::parse(lines.back());
  auto before = nlohmann::json::parse(lines[lines.size() - 2]);
  EXPECT_DOUBLE_EQ(last["unscaled"].get<double>(), 0.6);
  // The clock steps by real frame times, a stall counting at most 0.1 s.
  EXPECT_GT(before["unscaled"].get<double>(), 0.6 - 0.1 - 1e-6);
  EXPECT_LT(before["unscaled"].get<double>(), 0.6);
  EXPECT_EQ(last["frame"].get<long long>(), (long long)lines.size());
  EXPECT_TRUE(std::filesystem::exists(shot));
}

// A game can end the run itself (the autopilot does at the end of its level): that frame is
// the last, so the picture of the last frame is taken there.
TEST(WindowedRun, AGameThatEndsTheRunGetsItsLastFramesPicture) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct QuitAtFive : engine::System {
    int frames = 0;
    void OnAnimate(engine::World& world) override {
      if (++frames == 5) world.RequestQuit();
    }
  };
  const std::string shot = Temp("quit.png");
  std::filesystem::remove(shot);
  std::vector<const char*> argv{
      "harbour", "--memory-store", "--log",  "off",   "--assets",     HARBOUR_TEST_DATA "/assets",
      "--scene", "RenderTest",     "--size", "32x18", "--screenshot", shot.c_str()};
  engine::GameSetup setup;
  setup.install = [](engine::World& world, const engine::Options&) { world.AddSystem<QuitAtFive>(); };
  int status = engine::RunGame(int(argv.size()), argv.data(), setup);
  if (status == 1) GTEST_SKIP() << "no GL window on the offscreen video driver here";
  ASSERT_EQ(status, engine::kExitOk);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

// A windowed run builds its first scene while the window opens: bad data in it still ends
// the run with the data's exit code and no frame, and good data runs as headless would.
TEST(WindowedRun, FirstSceneBuiltBesideTheWindowReportsItsData) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct Case {
    const char* scene;
    int code;
  } cases[] = {{"Broken", engine::kExitData}, {"NoSuchScene", engine::kExitData}, {"Follow", engine::kExitOk}};
  for (const Case& c : cases) {
    const std::string trace = Temp(std::string("built-") + c.scene + ".jsonl");
    std::filesystem::remove(trace);
    std::vector<const char*> argv{
        "harbour", "--memory-store", "--log",   "off",        "--assets", HARBOUR_TEST_DATA "/assets",
        "--scene", c.scene,          "--size",  "32x18",      "--frames", "3",
        "--dt",    "0.02",           "--trace", trace.c_str()};
    int status = engine::RunGame(int(argv.size()), argv.data(), {});
    if (status == 1) GTEST_SKIP() << "no GL window on the offscreen video driver here";
    EXPECT_EQ(status, c.code) << c.scene;
    size_t frames = 0;
    std::stringstream ss(Slurp(trace));
    for (std::string line; std::getline(ss, line);) ++frames;
    EXPECT_EQ(frames, c.code == engine::kExitOk ? 3u : 0u) << c.scene;
  }
}

TEST(Runner, ExitCodesForBadUsageAndBadData) {
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"--scene", "Follow"}, engine::kExitUsage},                     // headless needs a length
      {{"--scene", "Follow", "--autopilot-all"}, engine::kExitUsage},  // a demo that never ends
      {{"--frames", "2", "--bogus"}, engine::kExitUsage},
      {{"--frames", "2", "--trace", Temp("t.jsonl"), "--watch", "obj:Ball.Nope.x"}, engine::kExitUsage},
      {{"--frames", "2", "--trace", Temp("t.jsonl"), "--watch", "static:Follower.nope"}, engine::kExitUsage},
      {{"--frames", "2", "--set", "nope=1"}, engine::kExitUsage},
      {{"--frames", "2", "--input", Data("missing.json")}, engine::kExitUsage},
      {{"--frames", "2", "--scene", "Broken"}, engine::kExitData},
      {{"--frames", "2", "--scene", "NoSuchScene"}, engine::kExitData},
      {{"--frames", "2", "--scene", "Follow"}, engine::kExitOk},
  };
  for (auto& c : cases) {
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    EXPECT_EQ(RunHarbour(c.args), c.code) << joined;
  }
}

// Every refusal says which option, file or event is at fault, in one line on stderr.
TEST(Runner, HostileOptionsAndFilesAreRefusedWithTheirName) {
  namespace fs = std::filesystem;
  const fs::path dir = Temp("hostile");
  fs::remove_all(dir);  // an earlier run with the same process id may have left its files
  fs::create_directories(dir / "assets" / "scenes");
  std::ofstream(dir / "assets" / "build.json") << R"({"scenes": ["Gone"]})";
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  std::ofstream(dir / "finger.json") << R"({"events": [{"t": 0, "press": [1, 1], "finger": 2147483648}]})";
  const std::string input = (dir / "finger.json").string(), fifo = (dir / "fifo.json").string();
  const std::string brokenAssets = (dir / "assets").string();

  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {{"--seconds", "inf"}, engine::kExitUsage, "--seconds takes a number of seconds from 0 to 1e7, got \"inf\""},
      {{"--seconds", "nan"}, engine::kExitUsage, "--seconds takes"},
      {{"--seconds", "1e30"}, engine::kExitUsage, "--seconds takes"},
      {{"--seconds", " 2"}, engine::kExitUsage, "--seconds takes"},
      {{"--seconds", "1e7", "--dt", "1e-300"}, engine::kExitUsage, "--dt takes seconds between 0.0001 and 1"},
      {{"--frames", "2", "--pref", "IngameCash=99999999999"},
       engine::kExitUsage,
       "--pref IngameCash: 99999999999 does not fit a 32-bit integer"},
      {{"--frames", "2", "--set", "shared=-2147483649"},
       engine::kExitUsage,
       "--set shared: number -2147483649 is out of range"},
      {{"--frames", "2", "--input", fifo},
       engine::kExitUsage,
       "--input: " + fifo + ": cannot be read (is not a regular file)"},
      {{"--frames", "2", "--input", input}, engine::kExitUsage, "--input: " + input + ": event 0: \"finger\""},
      {{"--frames", "2", "--trace", Temp("t.jsonl"), "--watch", "obj:Ball"},
       engine::kExitUsage,
       "--watch \"obj:Ball\""},
      {{"--frames", "2", "--assets", brokenAssets},
       engine::kExitData,
       "build.json: field \"scenes\": scene \"Gone\" has no file scenes/Gone.json"},
  };
  for (auto& c : cases) {
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    ::testing::internal::CaptureStderr();
    int code = RunHarbour(c.args);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code) << joined;
    EXPECT_NE(err.find(c.message), std::string::npos) << joined << "\n got: " << err;
  }
  fs::remove_all(dir);
}

}  // namespace

// The effects and the click sound that code (not a scene) names are checked at start-up: one
// that is missing or broken stops the game before its first scene with exit 3 and its name,
// instead of being missed in the middle of a level. Each case runs the real game on a copy of
// the assets with that one file taken away or spoiled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Runner.h"
#include "game/Game.h"

namespace {

namespace fs = std::filesystem;

struct Spoilt {
  const char* file;      // under resources/
  const char* contents;  // nullptr: the file is taken away
  const char* message;
};
void PrintTo(const Spoilt& c, std::ostream* os) { *os << c.file; }

const Spoilt kCases[] = {
    {"Fire1.json", nullptr, "Fire1"},
    {"Yellow_Stars.json", R"({"objects": [{"name": "Burst", "components": [{"type": "Sparkles"}]}]})", "Sparkles"},
    {"BUTTON.wav", nullptr, "no sound clip \"BUTTON\""},
};

class NamedResources : public ::testing::TestWithParam<Spoilt> {};

TEST_P(NamedResources, OneMissingOrBrokenStopsTheGameAtStartUpNamingIt) {
  const Spoilt& c = GetParam();
  const fs::path assets = fs::path(::testing::TempDir()) / ("spoilt-" + std::to_string(::getpid()) + "-" + c.file);
  fs::remove_all(assets);
  fs::create_directories(assets);
  // Links to every real file, so the copy costs nothing; the spoilt one is replaced.
  const fs::path real = fs::absolute(fs::path(HARBOUR_SOURCE_DIR) / "assets");
  for (const auto& entry : fs::recursive_directory_iterator(real)) {
    const fs::path to = assets / fs::relative(entry.path(), real);
    if (entry.is_directory())
      fs::create_directories(to);
    else
      fs::create_symlink(entry.path(), to);
  }
  fs::remove(assets / "resources" / c.file);
  if (c.contents) std::ofstream(assets / "resources" / c.file) << c.contents;

  std::vector<std::string> args = {"harbour", "--headless", "--memory-store", "--frames", "2", "--assets", assets.string()};
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  ::testing::internal::CaptureStderr();
  int status = engine::RunGame(int(argv.size()), argv.data(), harbour::MakeGameSetup());
  std::string said = ::testing::internal::GetCapturedStderr();
  fs::remove_all(assets);

  EXPECT_EQ(status, engine::kExitData) << said;
  EXPECT_NE(said.find(c.message), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(EachNamedByCode, NamedResources, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return fs::path(info.param.file).stem().string(); });

}  // namespace

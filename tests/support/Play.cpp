/*
 * Runs the game inside the test process: it builds a command line for the engine's runner, then
 * reads back the trace file of that run. Each line of the trace becomes one frame, in file order,
 * and at() searches the frames by game time.
 */
#include "support/Play.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <fstream>

#include "engine/app/Runner.h"
#include "game/Game.h"

namespace testing_support {

// Needs at least one frame. The slack of 1e-6 lets a time that summed to 1.9999999 answer for 2; a
// time past the end gets the last frame.
const nlohmann::json& PlayResult::at(double seconds) const {
  for (auto& f : frames)
    if (f["t"].get<double>() >= seconds - 1e-6) return f;
  return frames.back();
}

PlayResult Play(std::vector<std::string> args, const std::string& inputEvents) {
  static std::atomic<int> counter{0};
  // Tests run as parallel processes: the process id keeps their files apart.
  std::string stem = ::testing::TempDir() + "/play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  std::vector<std::string> all = {"harbour", "--headless", "--log", "warn", "--trace", stem + ".jsonl"};
  if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) all.push_back("--memory-store");
  if (!inputEvents.empty()) {
    std::ofstream(stem + "-input.json") << "{\"events\": " << inputEvents << "}";
    all.insert(all.end(), {"--input", stem + "-input.json"});
  }
  all.insert(all.end(), args.begin(), args.end());
  // These pointers reach into the strings of `all`, which must not change from here on.
  std::vector<const char*> argv;
  for (auto& a : all) argv.push_back(a.c_str());
  PlayResult result;
  result.exitCode = engine::RunGame(int(argv.size()), argv.data(), harbour::MakeGameSetup());
  std::ifstream in(stem + ".jsonl");
  for (std::string line; std::getline(in, line);) result.frames.push_back(nlohmann::json::parse(line));
  return result;
}

}  // namespace testing_support

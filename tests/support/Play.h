#pragma once
// Plays the game headless in-process and returns the trace, one JSON object per frame.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

struct PlayResult {
  int exitCode = -1;
  std::vector<nlohmann::json> frames;
  const nlohmann::json& at(double seconds) const;  // the first frame at or after that game time
};

// `args` are extra runner options (--scene, --seconds, --watch...); `inputEvents` is the
// JSON list of scripted events, written to a file for --input when not empty. Progress is
// kept in memory unless `args` name a --data-dir, where it is then saved and found again.
PlayResult Play(std::vector<std::string> args, const std::string& inputEvents = "");

}  // namespace testing_support

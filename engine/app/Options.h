#pragma once
// The command line of the game executable. These option names and formats are a contract
// with scripts, bots and tests: add new ones, never rename. Every option is one row of
// OptionTable(): the parser, the --help text and the README's option table all follow it
// (a test checks the README lists each row).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/LocalClock.h"

namespace engine {

struct Options {
  bool headless = false;
  std::string assets;                                          // --assets DIR
  std::string dataDir;                                         // --data-dir DIR
  bool memoryStore = false;                                    // --memory-store: keep progress in memory only
  std::string scene;                                           // --scene NAME
  std::vector<std::pair<std::string, std::string>> prefs;      // --pref KEY=VALUE
  std::vector<std::pair<std::string, std::string>> sets;       // --set FIELD=VALUE
  double dt = 1.0 / 60.0;                                      // --dt SECONDS
  bool fixedDt = false;                                        // --dt given: a window also runs on the fixed frame time
  int width = 1280, height = 720;                              // --size WxH
  std::optional<long long> frames;                             // --frames N
  std::optional<double> seconds;                               // --seconds S
  std::string input;                                           // --input FILE
  std::string trace;                                           // --trace FILE
  std::vector<std::string> watch;                              // --watch P1,P2
  std::vector<std::pair<std::string, long long>> screenshots;  // --screenshot FILE --at FRAME (-1: the last frame)
  std::string ads = "videos";                                  // --ads videos|ready|none|fail
  std::optional<unsigned long long> seed;                      // --seed N: the random source (headless default 1)
  std::string log = "info";                                    // --log debug|info|warn|error|off
  std::optional<LocalTime> now;                                // --now YYYY-MM-DDTHH:MM:SS: the wall clock's start
  bool autopilot = false;                                      // --autopilot: the game plays the chosen level itself
  bool autopilotAll = false;                                   // --autopilot-all: and every level after it, in turn
  bool stats = false;                                          // --stats: draw calls, triangles, frame time at the end
  bool help = false;
};

// One command-line option. `value` names its argument in the help text ("WxH"); a switch
// has none. `apply` stores the argument (empty for a switch) and returns an error message,
// or an empty string when the argument is good.
struct OptionInfo {
  std::string_view name;   // "--size"
  std::string_view value;  // "WxH", or empty for a switch
  std::string_view help;   // one line
  std::string (*apply)(Options& options, std::string_view value);
  std::string_view alias = {};  // a short spelling ("-h"), if any
};

std::span<const OptionInfo> OptionTable();

// Parses argv; on a usage error returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
// The --help text, one line per option; `program` is the executable's name.
std::string UsageText(std::string_view program);

}  // namespace engine

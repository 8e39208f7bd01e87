#pragma once
// The command line of the game executable. These option names and formats are a contract
// with scripts, bots and tests: add new ones, never rename.
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  std::vector<std::pair<std::string, long long>> screenshots;  // --screenshot FILE --at FRAME
  std::string ads = "ready";                                   // --ads ready|none|fail
  std::optional<unsigned long long> seed;                      // --seed N: the random source (headless default 1)
  std::string log = "info";                                    // --log debug|info|warn|error|off
  bool help = false;
};

// Parses argv; on a usage error returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
const char* UsageText();

}  // namespace engine

/*
 * Turns the words of argv into an Options value by way of one table, kOptions. ParseOptions finds
 * the row for a word, takes the next word as its argument when the row names one, and calls the
 * row's function, which stores it and returns an empty string or the message that ends the parse.
 * UsageText prints the same rows, so a new row is parsed and listed with no other change. Words
 * are handled left to right on one Options, so a repeated single-value option keeps its last
 * value.
 */
#include "engine/app/Options.h"

#include "engine/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A plain finite decimal number: no "inf", "nan", hex or surrounding blanks.
bool ParseDouble(std::string_view s, double& out) { return ParseFiniteDouble(s, out); }

// Longer than any soak; beyond it frame counts stop being exact.
constexpr double kMaxRunSeconds = 1e7;

bool ParseLong(std::string_view s, long long& out) {
  // from_chars skips no blanks and takes no plus sign. The end test refuses leftovers such as
  // "12x", and a number too large for long long comes back as an error instead of wrapping.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string AddPair(std::vector<std::pair<std::string, std::string>>& list, std::string_view option,
                    std::string_view s) {
  size_t eq = s.find('=');
  // Only the first "=" splits: "a=b=c" stores key "a" with value "b=c". "a=" stores an empty
  // value, while "=b" is refused for its empty key.
  if (eq == std::string_view::npos || eq == 0)
    return std::string(option) + " takes KEY=VALUE, got \"" + std::string(s) + "\"";
  list.emplace_back(std::string(s.substr(0, eq)), std::string(s.substr(eq + 1)));
  return {};
}

std::string ReadSize(Options& o, std::string_view v) {
  size_t x = v.find('x');
  long long w = 0, h = 0;
  // "1280x720" splits at index 4 into 1280 and 720. In "1x2x3" the second part is "2x3", which
  // ParseLong refuses. The range of 16 to 16384 is tested on long long, so the int casts below
  // cannot lose anything.
  if (x == std::string_view::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 16 ||
      h < 16 || w > 16384 || h > 16384)
    return "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x720";
  o.width = int(w);
  o.height = int(h);
  return {};
}

std::string ReadWatch(Options& o, std::string_view list) {
  // Empty items are dropped, so "a,,b," adds "a" and "b". Without a comma, substr(0, npos) takes
  // all that is left and the list then becomes empty, which ends the loop. A second --watch adds
  // to the first.
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    if (!item.empty()) o.watch.emplace_back(item);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return {};
}

// A screenshot is taken on the last frame until an --at after it names another.
std::string ReadAt(Options& o, std::string_view v) {
  long long n = 0;
  // The -1 says the latest screenshot has no frame yet. Since n is at least 1, a stored frame
  // never looks like that mark, and a second --at for the same file is refused.
  if (o.screenshots.empty() || o.screenshots.back().second != -1 || !ParseLong(v, n) || n < 1)
    return "--at FRAME (1 or more) must follow --screenshot FILE";
  o.screenshots.back().second = n;
  return {};
}

constexpr OptionInfo kOptions[] = {
    {"--help", "", "this list of options",
     [](Options& o, std::string_view) {
       // Only a flag: parsing goes on, so a bad option later on the line is still an error.
       o.help = true;
       return std::string();
     },
     "-h"},
    {"--headless", "", "no window, no audio device",
     [](Options& o, std::string_view) {
       o.headless = true;
       return std::string();
     }},
    {"--assets", "DIR", "assets folder (default: the one built with the game)",
     [](Options& o, std::string_view v) {
       o.assets = v;
       return std::string();
     }},
    {"--data-dir", "DIR", "where saved progress lives",
     [](Options& o, std::string_view v) {
       o.dataDir = v;
       return std::string();
     }},
    {"--memory-store", "", "keep saved progress in memory only",
     [](Options& o, std::string_view) {
       o.memoryStore = true;
       return std::string();
     }},
    {"--scene", "NAME", "start in this scene",
     [](Options& o, std::string_view v) {
       o.scene = v;
       return std::string();
     }},
    {"--pref", "KEY=VALUE", "store a value before starting (repeatable)",
     [](Options& o, std::string_view v) { return AddPair(o.prefs, "--pref", v); }},
    {"--set", "FIELD=VALUE", "set a class-wide field before starting (repeatable)",
     [](Options& o, std::string_view v) { return AddPair(o.sets, "--set", v); }},
    {"--dt", "SECONDS", "fixed frame time (default 1/60)",
     [](Options& o, std::string_view v) {
       // Below a tenth of a millisecond a long run's frame count would leave the integers.
       if (!ParseDouble(v, o.dt) || o.dt < 1e-4 || o.dt > 1)
         return "--dt takes seconds between 0.0001 and 1, got \"" + std::string(v) + "\"";
       // Kept apart from dt because the default of 1/60 alone could not show whether the option
       // was given.
       o.fixedDt = true;
       return std::string();
     }},
    {"--size", "WxH", "screen size in pixels (default 1280x720)", ReadSize},
    {"--frames", "N", "stop after N frames",
     [](Options& o, std::string_view v) {
       long long n = 0;
       // Zero is accepted: the runner numbers frames from 1, so such a run ends before its first
       // frame.
       if (!ParseLong(v, n) || n < 0) return std::string("--frames takes a whole number");
       o.frames = n;
       return std::string();
     }},
    {"--seconds", "S", "stop after S seconds of unscaled time",
     [](Options& o, std::string_view v) {
       double s = 0;
       if (!ParseDouble(v, s) || s < 0 || s > kMaxRunSeconds)
         return "--seconds takes a number of seconds from 0 to 1e7, got \"" + std::string(v) + "\"";
       o.seconds = s;
       return std::string();
     }},
    {"--input", "FILE", "scripted input (JSON)",
     [](Options& o, std::string_view v) {
       o.input = v;
       return std::string();
     }},
    {"--trace", "FILE", "one JSON line per frame with the watched values",
     [](Options& o, std::string_view v) {
       o.trace = v;
       return std::string();
     }},
    {"--watch", "P1,P2,...", "the values --trace writes", ReadWatch},
    {"--screenshot", "FILE", "save a picture of the last frame, or of the one --at names (repeatable)",
     [](Options& o, std::string_view v) {
       o.screenshots.emplace_back(std::string(v), -1);
       return std::string();
     }},
    {"--at", "FRAME", "the frame the --screenshot before it is taken at", ReadAt},
    {"--ads", "videos|ready|none|fail",
     "behaviour of the simulated advertising service (default videos: rewarded videos only, no interstitials)",
     [](Options& o, std::string_view v) {
       // Checked here because InstallPlatform falls back to VideosOnly without a message when
       // ParseAdMode yields nothing.
       if (v != "ready" && v != "none" && v != "fail" && v != "videos")
         return std::string("--ads takes videos, ready, none or fail");
       o.ads = v;
       return std::string();
     }},
    {"--seed", "N", "seed of the random source (headless default 1)",
     [](Options& o, std::string_view v) {
       long long n = 0;
       // Read as a signed number, so the largest seed is 9223372036854775807, not the full
       // unsigned range.
       if (!ParseLong(v, n) || n < 0) return std::string("--seed takes a whole number");
       o.seed = (unsigned long long)n;
       return std::string();
     }},
    {"--log", "LEVEL", "debug, info, warn, error or off",
     [](Options& o, std::string_view v) {
       // Stored unchecked; RunGame passes it to log::ParseLevel and reports a bad level as a usage
       // error.
       o.log = v;
       return std::string();
     }},
    {"--now", "DATE", "start the local wall clock at DATE, e.g. 2026-12-24T09:00:00",
     [](Options& o, std::string_view v) {
       o.now = LocalTime::Parse(v);
       if (!o.now) return std::string("--now takes a local date and time, e.g. 2026-12-24T09:00:00");
       return std::string();
     }},
    {"--autopilot", "", "the game plays the chosen level itself, then stops",
     [](Options& o, std::string_view) {
       o.autopilot = true;
       return std::string();
     }},
    {"--autopilot-all", "", "the game plays the chosen level and every one after it, in turn",
     [](Options& o, std::string_view) {
       // Sets both flags, so code that tests only autopilot also holds for this option.
       o.autopilot = o.autopilotAll = true;
       return std::string();
     }},
    {"--stats", "", "when the run ends, print draw calls, triangles and frame time per frame",
     [](Options& o, std::string_view) {
       o.stats = true;
       return std::string();
     }},
};

}  // namespace

// The span points at a constant that lives as long as the program, so callers may keep it.
std::span<const OptionInfo> OptionTable() { return kOptions; }

std::string UsageText(std::string_view program) {
  std::string out = "usage: " + std::string(program) + " [options]\n";
  for (const OptionInfo& option : kOptions) {
    std::string left = "  " + std::string(option.name);
    if (!option.value.empty()) left += " " + std::string(option.value);
    if (!option.alias.empty()) left += ", " + std::string(option.alias);
    // Help texts line up at column 28, with at least two blanks before them. The --ads entry is 30
    // characters long, so its text starts at column 32 instead.
    left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
    out += left + std::string(option.help) + "\n";
  }
  return out;
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    const OptionInfo* option = nullptr;
    // The alias must be tested for emptiness: without that, an empty argument would match the rows
    // that have no alias.
    for (const OptionInfo& s : kOptions)
      if (a == s.name || (!s.alias.empty() && a == s.alias)) option = &s;
    if (!option) {
      error = "unknown option \"" + std::string(a) + "\"";
      return std::nullopt;
    }
    std::string_view value;
    if (!option->value.empty()) {
      if (i + 1 >= argc) {
        error = std::string(option->name) + " needs a value";
        return std::nullopt;
      }
      // The next word is the argument even when it starts with dashes, and stepping i keeps the
      // loop from reading it again as an option.
      value = argv[++i];
    }
    // The first refusal ends the parse. What was already stored in o is dropped with it, so the
    // functions above may write before they check.
    if (std::string why = option->apply(o, value); !why.empty()) {
      error = std::move(why);
      return std::nullopt;
    }
  }
  // Tested after the loop so that --watch and --trace may come in either order.
  if (o.trace.empty() && !o.watch.empty()) {
    error = "--watch needs --trace FILE";
    return std::nullopt;
  }
  return o;
}

}  // namespace engine

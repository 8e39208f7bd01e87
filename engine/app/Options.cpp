#include "engine/app/Options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

bool ParseDouble(std::string_view s, double& out) {
  char* end = nullptr;
  std::string copy(s);
  out = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size();
}

bool ParseLong(std::string_view s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool SplitPair(std::string_view s, std::pair<std::string, std::string>& out) {
  size_t eq = s.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  out = {std::string(s.substr(0, eq)), std::string(s.substr(eq + 1))};
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: harbour [options]\n"
         "  --headless             no window, no audio device\n"
         "  --assets DIR           assets folder (default: the one built with the game)\n"
         "  --data-dir DIR         where saved progress lives\n"
         "  --memory-store         keep saved progress in memory only\n"
         "  --scene NAME           start in this scene\n"
         "  --pref KEY=VALUE       store a value before starting (repeatable)\n"
         "  --set FIELD=VALUE      set a shared-state field before starting (repeatable)\n"
         "  --dt SECONDS           fixed frame time (default 1/60)\n"
         "  --size WxH             screen size in pixels (default 1280x720)\n"
         "  --frames N | --seconds S   stop after N frames or S seconds\n"
         "  --input FILE           scripted input (JSON)\n"
         "  --trace FILE --watch P1,P2,...   one JSON line per frame with the watched values\n"
         "  --screenshot FILE --at FRAME     save a picture of that frame (repeatable)\n"
         "  --ads ready|none|fail  behaviour of the simulated advertising service\n"
         "  --seed N               seed of the random source (headless default 1)\n"
         "  --log LEVEL            debug, info, warn, error or off\n";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  std::optional<std::string> pendingShot;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--memory-store") {
      o.memoryStore = true;
    } else if (a == "--assets" || a == "--data-dir" || a == "--scene" || a == "--input" || a == "--trace" ||
               a == "--ads" || a == "--log") {
      auto v = value(a);
      if (!v) return std::nullopt;
      std::string s(*v);
      if (a == "--assets")
        o.assets = s;
      else if (a == "--data-dir")
        o.dataDir = s;
      else if (a == "--scene")
        o.scene = s;
      else if (a == "--input")
        o.input = s;
      else if (a == "--trace")
        o.trace = s;
      else if (a == "--log")
        o.log = s;
      else {
        if (s != "ready" && s != "none" && s != "fail") {
          error = "--ads takes ready, none or fail";
          return std::nullopt;
        }
        o.ads = s;
      }
    } else if (a == "--pref" || a == "--set") {
      auto v = value(a);
      if (!v) return std::nullopt;
      std::pair<std::string, std::string> kv;
      if (!SplitPair(*v, kv)) {
        error = std::string(a) + " takes KEY=VALUE, got \"" + std::string(*v) + "\"";
        return std::nullopt;
      }
      (a == "--pref" ? o.prefs : o.sets).push_back(kv);
    } else if (a == "--dt") {
      auto v = value(a);
      if (!v) return std::nullopt;
      if (!ParseDouble(*v, o.dt) || !(o.dt > 0) || o.dt > 1) {
        error = "--dt takes seconds between 0 and 1";
        return std::nullopt;
      }
      o.fixedDt = true;
    } else if (a == "--size") {
      auto v = value(a);
      if (!v) return std::nullopt;
      size_t x = v->find('x');
      long long w = 0, h = 0;
      if (x == std::string_view::npos || !ParseLong(v->substr(0, x), w) || !ParseLong(v->substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384) {
        error = "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x720";
        return std::nullopt;
      }
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--frames") {
      auto v = value(a);
      if (!v) return std::nullopt;
      long long n = 0;
      if (!ParseLong(*v, n) || n < 0) {
        error = "--frames takes a whole number";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      auto v = value(a);
      if (!v) return std::nullopt;
      double s = 0;
      if (!ParseDouble(*v, s) || s < 0) {
        error = "--seconds takes a number of seconds";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      auto v = value(a);
      if (!v) return std::nullopt;
      long long n = 0;
      if (!ParseLong(*v, n) || n < 0) {
        error = "--seed takes a whole number";
        return std::nullopt;
      }
      o.seed = (unsigned long long)n;
    } else if (a == "--watch") {
      auto v = value(a);
      if (!v) return std::nullopt;
      std::string_view list = *v;
      while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        if (!item.empty()) o.watch.emplace_back(item);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
      }
    } else if (a == "--screenshot") {
      auto v = value(a);
      if (!v) return std::nullopt;
      if (pendingShot) o.screenshots.emplace_back(*pendingShot, -1);
      pendingShot = std::string(*v);
    } else if (a == "--at") {
      auto v = value(a);
      if (!v) return std::nullopt;
      long long n = 0;
      if (!pendingShot || !ParseLong(*v, n) || n < 1) {
        error = "--at FRAME (1 or more) must follow --screenshot FILE";
        return std::nullopt;
      }
      o.screenshots.emplace_back(*pendingShot, n);
      pendingShot.reset();
    } else {
      error = "unknown option \"" + std::string(a) + "\"";
      return std::nullopt;
    }
  }
  // A screenshot without --at is taken on the last frame.
  if (pendingShot) o.screenshots.emplace_back(*pendingShot, -1);
  if (o.trace.empty() && !o.watch.empty()) {
    error = "--watch needs --trace FILE";
    return std::nullopt;
  }
  return o;
}

}  // namespace engine

#include "engine/app/Runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/app/InputScript.h"
#include "engine/app/Platform.h"
#include "engine/app/Trace.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/BuildSettings.h"
#include "engine/data/Registry.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "engine/services/Links.h"

namespace engine {
namespace {

int Usage(const std::string& message) {
  std::fprintf(stderr, "harbour: %s\n", message.c_str());
  return kExitUsage;
}

int DataFailure(const std::string& message) {
  std::fprintf(stderr, "harbour: bad game data: %s\n", message.c_str());
  return kExitData;
}

std::filesystem::path AssetsRoot(const Options& o) {
  if (!o.assets.empty()) return o.assets;
  // Next to the executable first (an installed build), else the source tree it was built from.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::exists(exe.parent_path() / "assets" / "build.json")) return exe.parent_path() / "assets";
  return HARBOUR_DEFAULT_ASSETS;
}

// --set FIELD=VALUE: FIELD is "Class.field" or a class-wide field name found in one class.
std::string ApplySet(const std::string& field, const std::string& value) {
  const StaticFieldInfo* target = nullptr;
  std::string owner;
  if (auto dot = field.rfind('.'); dot != std::string::npos) {
    const TypeInfo* t = Registry::Get().Find(field.substr(0, dot));
    target = t ? t->FindStatic(field.substr(dot + 1)) : nullptr;
  } else {
    for (const TypeInfo* t : Registry::Get().All())
      if (const StaticFieldInfo* f = t->FindStatic(field)) {
        if (target)
          return "--set " + field + ": ambiguous, say " + owner + "." + field + " or " + t->name + "." + field;
        target = f;
        owner = t->name;
      }
  }
  if (!target) return "--set " + field + ": no such class-wide field";
  json v;
  try {
    v = json::parse(value);
  } catch (...) {
    v = value;  // a bare word is a string
  }
  try {
    target->set(v);
  } catch (const FieldError& e) {
    // A string field given something that parsed as another type: take the text as it is.
    try {
      target->set(json(value));
    } catch (const FieldError&) {
      return "--set " + field + ": " + e.what();
    }
  }
  return {};
}

void ApplyPref(const std::string& key, const std::string& value) {
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec == std::errc() && end == value.data() + value.size() && !value.empty())
    PrefStore::SetInt(key, n);
  else
    PrefStore::SetString(key, value);
}

}  // namespace

int RunGame(int argc, const char* const* argv, const GameSetup& setup) {
  // The log level is process-wide; a run hands back the one it found (tests run many).
  struct RestoreLevel {
    log::Level level = log::GetLevel();
    ~RestoreLevel() { log::SetLevel(level); }
  } restoreLevel;
  std::string error;
  auto parsed = ParseOptions(argc, argv, error);
  if (!parsed) return Usage(error + " (harbour --help lists the options)");
  Options o = *parsed;
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return kExitOk;
  }
  auto level = log::ParseLevel(o.log);
  if (!level) return Usage("--log takes debug, info, warn, error or off");
  log::SetLevel(*level);
  if (o.headless && !o.frames && !o.seconds) return Usage("--headless needs --frames N or --seconds S");

  std::filesystem::path assets = AssetsRoot(o);
  BuildSettings build;
  try {
    build = BuildSettings::Load(assets);
  } catch (const DataError& e) {
    return DataFailure(e.what());
  }

  std::unique_ptr<InputScript> script;
  if (!o.input.empty()) {
    try {
      script = std::make_unique<InputScript>(InputScript::Load(o.input));
    } catch (const std::exception& e) {
      return Usage(std::string("--input: ") + e.what());
    }
  }
  std::unique_ptr<Trace> trace;
  if (!o.trace.empty()) {
    try {
      trace = std::make_unique<Trace>(o.trace, o.watch);
    } catch (const std::exception& e) {
      return Usage(e.what());
    }
  }
  for (auto& [field, value] : o.sets)
    if (std::string err = ApplySet(field, value); !err.empty()) return Usage(err);

  if (o.memoryStore)
    PrefStore::OpenInMemory();
  else
    PrefStore::Open(o.dataDir.empty() ? PrefStore::DefaultPath() : std::filesystem::path(o.dataDir) / "progress.db");
  for (auto& [key, value] : o.prefs) ApplyPref(key, value);

  std::unique_ptr<Window> window;
  if (!o.headless) {
    window = std::make_unique<Window>();
    std::string why;
    if (!window->Open("Harbour", o.width, o.height, why)) {
      std::fprintf(stderr, "harbour: cannot open a window (%s); --headless runs without one\n", why.c_str());
      return 1;
    }
    std::string audioWhy;
    if (auto mixer = MixerBackend::Open(assets / "resources", audioWhy))
      AudioBackend::Install(std::move(mixer));
    else
      LOG_WARN("audio", "no sound device (%s); playing silently", audioWhy.c_str());
  } else if (!o.screenshots.empty()) {
    LOG_WARN("app", "--screenshot needs a window (SDL_VIDEODRIVER=offscreen draws without a display); ignored");
  }

  Random::Seed(o.seed ? *o.seed : o.headless ? 1 : (unsigned long long)SDL_GetPerformanceCounter());

  int status = kExitOk;
  {
    World world(assets);
    world.screen = window ? Screen{window->drawableWidth(), window->drawableHeight()} : Screen{o.width, o.height};
    InstallPlatform(world, o);
    if (setup.install) setup.install(world, o);
    if (window) world.AddSystem<GlRenderer>();  // added last, so it draws after every other system
    try {
      world.StartScene(o.scene.empty() ? build.scenes.front() : o.scene);
    } catch (const DataError& e) {
      status = DataFailure(e.what());
    }
    std::optional<long long> frames = o.frames;
    if (!frames && o.seconds) frames = (long long)std::llround(*o.seconds / o.dt);
    Uint64 last = window ? SDL_GetPerformanceCounter() : 0;
    for (long long frame = 1; status == kExitOk && (!frames || frame <= *frames); ++frame) {
      double now;
      if (!window || o.fixedDt) {
        // Unscaled time from the frame number, so long runs do not drift.
        now = double(frame) * o.dt;
      } else {
        // Real time, with a stall clamped so it does not become one giant step.
        Uint64 tick = SDL_GetPerformanceCounter();
        double elapsed = double(tick - last) / double(SDL_GetPerformanceFrequency());
        last = tick;
        now = world.time.unscaledTime + std::clamp(elapsed, 0.0, 0.1);
        if (o.seconds && now > *o.seconds) break;
      }
      if (window) {
        if (!window->PumpEvents(world.input)) break;
        world.screen = {window->drawableWidth(), window->drawableHeight()};
        glViewport(0, 0, world.screen.width, world.screen.height);
      }
      if (script) script->Deliver(world, now);
      world.Frame(now - world.time.unscaledTime);
      world.time.unscaledTime = now;
      if (trace) trace->Write(world);
      if (window) {
        for (auto& [file, at] : o.screenshots)
          if (at == frame || (at < 0 && frames && frame == *frames)) window->SaveScreenshot(file);
        window->Present();
      }
      if (world.dataError())
        status = DataFailure(*world.dataError());
      else if (world.quitRequested())
        break;
    }
  }
  if (window) AudioBackend::Install(nullptr);  // closes the sound device
  PrefStore::Close();
  Links::SetHeadless(true);  // nothing after a run may open a browser by surprise
  return status;
}

}  // namespace engine

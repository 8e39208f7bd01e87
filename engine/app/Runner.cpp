#include "engine/app/Runner.h"

#include <malloc.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "engine/app/InputScript.h"
#include "engine/app/Platform.h"
#include "engine/app/Probe.h"
#include "engine/app/Stats.h"
#include "engine/app/Trace.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/BuildSettings.h"
#include "engine/data/Registry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Gl.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "engine/services/Links.h"

namespace engine {
namespace {

int Usage(const GameSetup& game, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", game.program.c_str(), message.c_str());
  return kExitUsage;
}

int DataFailure(const GameSetup& game, const std::string& message) {
  std::fprintf(stderr, "%s: bad game data: %s\n", game.program.c_str(), message.c_str());
  return kExitData;
}

std::filesystem::path AssetsRoot(const Options& o, const GameSetup& game) {
  if (!o.assets.empty()) return o.assets;
  // Next to the executable first (an installed build), else where the game says it built from.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::exists(exe.parent_path() / "assets" / "build.json")) return exe.parent_path() / "assets";
  return game.assets.empty() ? std::filesystem::path("assets") : game.assets;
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

// --pref KEY=VALUE: an integer when VALUE is one, else a string. A whole number beyond 32
// bits is refused rather than stored as text the game would read as 0.
std::string CheckPref(const std::string& key, const std::string& value) {
  int n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec == std::errc::result_out_of_range && end == value.data() + value.size())
    return "--pref " + key + ": " + value + " does not fit a 32-bit integer";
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

// A window left open for the process's end to take down (GameSetup::endsProcess); held here
// so it is not lost track of.
Window* gLeftToExit = nullptr;

// How often held-back saves are retried: about once a second.
constexpr long long kRetryFrames = 60;

// One run between its first and last frame. It lives on the heap: the browser calls its
// frames from the page long after RunGame has returned.
class Session {
 public:
  // A windowed run gets its window with SetWindow, once it is open.
  Session(const GameSetup& game, Options options, const std::filesystem::path& assets,
          std::unique_ptr<InputScript> script, std::unique_ptr<Trace> trace)
      : game_(game), o_(std::move(options)), script_(std::move(script)), trace_(std::move(trace)), world_(assets) {
    world_.screen = Screen{o_.width, o_.height};
    frames_ = o_.frames;
    // On the fixed frame time --seconds is a count of frames; a window on the real clock
    // stops when that much real time has passed instead (see Step).
    if (!frames_ && o_.seconds && (o_.headless || o_.fixedDt)) frames_ = (long long)std::llround(*o_.seconds / o_.dt);
  }

  void SetWindow(std::unique_ptr<Window> window) {
    window_ = std::move(window);
    world_.screen = {window_->drawableWidth(), window_->drawableHeight()};
    last_ = device::Now();  // the real clock starts with the window
  }

  ~Session() {
    if (o_.stats) std::printf("%s\n", stats_.Summary().c_str());
    if (window_)
      for (auto& [file, at] : o_.screenshots)
        if (at >= frame_)
          LOG_WARN("app", "--screenshot %s was not taken: the run ended at frame %lld, before frame %lld", file.c_str(),
                   frame_ - 1, (long long)at);
    // Closing a GL context frees all it holds, which the system does anyway when the process
    // ends (some 10 ms on a software rasteriser). The world still goes first, with the context.
    if (game_.endsProcess && window_) gLeftToExit = window_.release();
  }

  World& world() { return world_; }
  int status() const { return status_; }

  // Runs the game's set-up, then starts the first scene; bad data in either ends the run.
  void Start(const std::string& scene, const std::function<void()>& setUp) {
    try {
      setUp();
      world_.StartScene(scene);
    } catch (const DataError& e) {
      status_ = DataFailure(game_, e.what());
    }
    last_ = device::Now();
  }

  // One frame; false once the run is over.
  bool Step() {
    if (status_ != kExitOk || lastFrameDone_ || (frames_ && frame_ > *frames_)) return false;
    double now;
    bool lastFrame = frames_ && frame_ == *frames_;
    if (!window_ || o_.fixedDt) {
      // Unscaled time from the frame number, so long runs do not drift.
      now = double(frame_) * o_.dt;
    } else {
      // Real time, with a stall clamped so it does not become one giant step.
      double tick = device::Now();
      double elapsed = tick - last_;
      last_ = tick;
      now = world_.time.unscaledTime + std::clamp(elapsed, 0.0, 0.1);
      // The frame that reaches the end is drawn at exactly that time and is the last, so a
      // picture of the last frame is taken there.
      if (o_.seconds && now >= *o_.seconds) {
        now = *o_.seconds;
        lastFrame = true;
      }
    }
    if (window_) {
      if (!window_->PumpEvents(world_.input)) return false;
      world_.screen = {window_->drawableWidth(), window_->drawableHeight()};
      glViewport(0, 0, world_.screen.width, world_.screen.height);
    }
    if (script_) script_->Deliver(world_, now);
    double started = device::Now();
    world_.Frame(now - world_.time.unscaledTime);
    world_.time.unscaledTime = now;
    // A game that ends the run itself (an autopilot at the end of its level) makes this the last.
    if (world_.quitRequested()) lastFrame = true;
    // Progress a failed save held back is written as soon as the store lets us again.
    if (frame_ % kRetryFrames == 0 && PrefStore::UnsavedChanges() > 0) PrefStore::RetryUnsaved();
    if (trace_) trace_->Write(world_);
    double leftOut = 0;  // screenshots and the frame rate's wait, left out of --stats
    if (window_) {
      double shot = device::Now();
      for (auto& [file, at] : o_.screenshots)
        if (at == frame_ || (at < 0 && lastFrame)) window_->SaveScreenshot(file);
      leftOut = device::Now() - shot;
      leftOut += window_->Present();
    }
    if (o_.stats) {
      const GlRenderer* renderer = world_.GetSystem<GlRenderer>();
      stats_.Add(renderer ? renderer->drawCalls() : 0, renderer ? renderer->triangles() : 0,
                 device::Now() - started - leftOut);
    }
    ++frame_;
    lastFrameDone_ = lastFrame;
    if (world_.dataError()) {
      status_ = DataFailure(game_, *world_.dataError());
      return false;
    }
    return !world_.quitRequested();
  }

 private:
  GameSetup game_;  // a copy: the browser runs frames after RunGame has returned
  Options o_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<InputScript> script_;
  std::unique_ptr<Trace> trace_;
  World world_;  // declared after the window: it goes first, while the GL context still exists
  std::optional<long long> frames_;
  FrameStats stats_;
  long long frame_ = 1;
  bool lastFrameDone_ = false;
  double last_ = 0;
  int status_ = kExitOk;
};

}  // namespace

int RunGame(int argc, const char* const* argv, const GameSetup& game) {
  // The log level is process-wide; a run hands back the one it found (tests run many).
  log::Level levelBefore = log::GetLevel();
  struct RestoreLevel {
    log::Level level;
    bool armed = true;
    ~RestoreLevel() {
      if (armed) log::SetLevel(level);
    }
  } restoreLevel{levelBefore};
  std::string error;
  auto parsed = ParseOptions(argc, argv, error);
  if (!parsed) return Usage(game, error + " (" + game.program + " --help lists the options)");
  Options o = *parsed;
  if (o.help) {
    std::fputs(UsageText(game.program).c_str(), stdout);
    return kExitOk;
  }
  auto level = log::ParseLevel(o.log);
  if (!level) return Usage(game, "--log takes debug, info, warn, error or off");
  log::SetLevel(*level);
  // A headless run needs an end; --autopilot brings its own, the level's.
  const bool ends = o.frames || o.seconds || (o.autopilot && !o.autopilotAll);
  if (o.headless && !ends) return Usage(game, "--headless needs --frames N, --seconds S or --autopilot");

  std::filesystem::path assets = AssetsRoot(o, game);
  BuildSettings build;
  try {
    build = BuildSettings::Load(assets);
  } catch (const DataError& e) {
    return DataFailure(game, e.what());
  }

  std::unique_ptr<InputScript> script;
  if (!o.input.empty()) {
    try {
      script = std::make_unique<InputScript>(InputScript::Load(o.input));
    } catch (const std::exception& e) {
      return Usage(game, std::string("--input: ") + e.what());
    }
  }
  std::unique_ptr<Trace> trace;
  if (!o.trace.empty()) {
    try {
      trace = std::make_unique<Trace>(o.trace, o.watch);
    } catch (const std::exception& e) {
      std::string message = e.what();
      if (message.rfind("watch ", 0) == 0) message = "--" + message;  // name the option at fault
      return Usage(game, message);
    }
  }
  for (auto& [field, value] : o.sets)
    if (std::string err = ApplySet(field, value); !err.empty()) return Usage(game, err);
  for (auto& [key, value] : o.prefs)
    if (std::string err = CheckPref(key, value); !err.empty()) return Usage(game, err);

  // The data folder holds the saved progress and what is kept between runs to start faster;
  // a run in memory keeps neither.
  std::filesystem::path dataFolder;
  if (o.memoryStore) {
    PrefStore::OpenInMemory();
  } else {
    device::PrepareStorage();
    std::filesystem::path store = o.dataDir.empty()
                                      ? PrefStore::DefaultPath(game.dataFolder.empty() ? game.program : game.dataFolder)
                                      : std::filesystem::path(o.dataDir) / "progress.db";
    PrefStore::Open(store);
    dataFolder = store.parent_path();
  }
  for (auto& [key, value] : o.prefs) ApplyPref(key, value);

  if (o.headless && !o.screenshots.empty())
    LOG_WARN("app", "--screenshot needs a window (SDL_VIDEODRIVER=offscreen draws without a display); ignored");

  Random::Seed(o.seed       ? *o.seed
               : o.headless ? 1
                            : (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count());

  const bool windowed = !o.headless;
  auto session = std::make_shared<Session>(game, o, assets, std::move(script), std::move(trace));
  InstallPlatform(session->world(), o);
  Session* running = session.get();
  if (o.now) LocalClock::Start(*o.now, [running] { return running->world().time.unscaledTime; });
  auto start = [&] {
    session->Start(o.scene.empty() ? build.scenes.front() : o.scene, [&] {
      if (game.install) game.install(session->world(), o);
      if (windowed)  // added last, so it draws after every other system
        session->world().AddSystem<GlRenderer>(dataFolder).Prepare(session->world().assetsRoot());
    });
  };

  if (windowed) {
    // The first scene is built on a thread while the window, its GL context and the sound
    // device open here: neither needs the other (the scene's renderers touch the GL on their
    // first frame), and each takes tens of milliseconds. The scene sees the asked screen size
    // until the window's own is known, before its first frame. What runs on the thread (the
    // game's set-up, the scene's Awake and OnEnabled, systems' OnSceneLoaded) must not touch
    // the GL or play a sound: sources play from Start, on the first frame, on this thread.
    std::thread building;
    std::exception_ptr failed;
#ifndef __EMSCRIPTEN__
    building = std::thread([&] {
      try {
        start();
      } catch (...) {
        failed = std::current_exception();
      }
#ifdef __GLIBC__
      // What the build freed on this thread's heap would stay there, unused by the frames on
      // the main thread: handed back, the run's peak memory is what it was on one thread.
      malloc_trim(0);
#endif
    });
#endif
    auto window = std::make_unique<Window>();
    std::string why;
    bool opened = window->Open(game.title, o.width, o.height, why);
    std::string audioWhy;
    if (!opened) {
      // The scene is finished with before the run ends.
    } else if (auto audio = device::OpenAudio(assets / "resources", audioWhy)) {
      AudioBackend::Install(std::move(audio));
    } else {
      LOG_WARN("audio", "no sound device (%s); playing silently", audioWhy.c_str());
    }
    if (building.joinable()) building.join();
    if (!opened) {
      std::fprintf(stderr, "%s: cannot open a window (%s); --headless runs without one\n", game.program.c_str(),
                   why.c_str());
      return 1;
    }
    if (failed) std::rethrow_exception(failed);
    session->SetWindow(std::move(window));
#ifdef __EMSCRIPTEN__
    start();  // the same thread, after the window, as before threads
#endif
  } else {
    start();
  }
  device::SetPageProbe([running](std::string_view request) { return Probe(running->world(), request); });

  // The browser returns from RunMainLoop before the first frame, so the end of the run (and
  // the log level put back) happens in `done`, which alone owns the session.
  restoreLevel.armed = false;
  auto status = std::make_shared<int>(kExitOk);
  device::RunMainLoop([running] { return running->Step(); },
                      [session = std::move(session), status, windowed, levelBefore]() mutable {
                        *status = session->status();
                        device::SetPageProbe(nullptr);
                        LocalClock::UseDevice();
                        session.reset();
                        if (windowed) AudioBackend::Install(nullptr);  // closes the sound device
                        PrefStore::Close();
                        Links::SetHeadless(true);  // nothing after a run may open a browser by surprise
                        log::SetLevel(levelBefore);
                      });
  return *status;
}

}  // namespace engine

// The browser's clock, frame loop, sound and storage. The page (web/shell.html and
// web/page.js) mounts the store's folder from its own storage before the game starts and
// copies it back when asked; here the game asks after every saved change.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/OpenAlBackend.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefStore.h"

namespace engine::device {
namespace {

// Time the page spent hidden is taken off the clock, so a frame after coming back covers none.
double hiddenSince = -1;
double hiddenTotal = 0;

struct Loop {
  std::function<bool()> frame;
  std::function<void()> done;
};
Loop* loop = nullptr;

// The game's work per frame and the time from one frame to the next (milliseconds) over the
// last frames, for the page's own measurements.
constexpr size_t kRecentFrames = 600;
struct Recent {
  std::vector<double> values;
  size_t next = 0;
  void Add(double ms) {
    if (values.size() < kRecentFrames)
      values.push_back(ms);
    else
      values[next++ % kRecentFrames] = ms;
  }
};
struct FrameStats {
  long long frames = 0;
  double firstFrameAt = -1;  // page time (ms) when the first frame was done
  double lastStart = -1;
  Recent work, interval;
} stats;

std::function<std::string(std::string_view)> probe;

void RunFrame(void*) {
  double start = emscripten_get_now();
  bool more = loop->frame();
  double end = emscripten_get_now();
  if (stats.firstFrameAt < 0) stats.firstFrameAt = end;
  ++stats.frames;
  stats.work.Add(end - start);
  if (stats.lastStart >= 0 && hiddenSince < 0) stats.interval.Add(start - stats.lastStart);
  stats.lastStart = start;
  if (more) return;
  emscripten_cancel_main_loop();
  Loop* finished = loop;
  loop = nullptr;
  finished->done();
  delete finished;
  EM_ASM({
    if (Module.onStopped) Module.onStopped();
  });
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  double now = emscripten_get_now() / 1000.0;
  if (e->hidden && hiddenSince < 0) {
    hiddenSince = now;
    emscripten_pause_main_loop();
  } else if (!e->hidden && hiddenSince >= 0) {
    hiddenTotal += now - hiddenSince;
    hiddenSince = -1;
    stats.lastStart = -1;  // the gap while hidden is no frame time
    emscripten_resume_main_loop();
  }
  return EM_FALSE;
}

}  // namespace

double Now() {
  double now = emscripten_get_now() / 1000.0;
  return (hiddenSince >= 0 ? hiddenSince : now) - hiddenTotal;
}

void RunMainLoop(std::function<bool()> frame, std::function<void()> done) {
  loop = new Loop{std::move(frame), std::move(done)};
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  // 0 frames per second: once per display refresh (requestAnimationFrame).
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, EM_FALSE);
}

std::unique_ptr<AudioBackend> OpenAudio(const std::filesystem::path& resources, std::string& error) {
  return OpenAlBackend::Open(resources, error);
}

void PrepareStorage() {
  PrefStore::SetCommitHook([] {
    EM_ASM({
      if (Module.saveStorage) Module.saveStorage();
    });
  });
}

void SetPageProbe(std::function<std::string(std::string_view)> p) { probe = std::move(p); }

}  // namespace engine::device

// Called by the page (Module.probe, Module.frameStats); the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_probe(const char* request) {
  static std::string answer;
  answer = engine::device::probe ? engine::device::probe(request ? request : "") : "null";
  return answer.c_str();
}

namespace {
// Median, 95th percentile and mean of the recent values.
std::string Summary(const engine::device::Recent& recent) {
  std::vector<double> sorted = recent.values;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double ms : sorted) sum += ms;
  auto at = [&](double q) {
    return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, size_t(q * sorted.size()))];
  };
  char text[128];
  std::snprintf(text, sizeof text, "{\"frames\":%zu,\"medianMs\":%.2f,\"p95Ms\":%.2f,\"meanMs\":%.2f}", sorted.size(),
                at(0.5), at(0.95), sorted.empty() ? 0.0 : sum / double(sorted.size()));
  return text;
}
}  // namespace

// {"frames", "firstFrameAt", "work": {...}, "interval": {...}}: the game's own work per frame,
// and the time between frames the page saw (which also holds the browser's drawing).
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_frame_stats() {
  using engine::device::stats;
  static std::string answer;
  answer = "{\"frames\":" + std::to_string(stats.frames) + ",\"firstFrameAt\":" + std::to_string(stats.firstFrameAt) +
           ",\"work\":" + Summary(stats.work) + ",\"interval\":" + Summary(stats.interval) + "}";
  return answer.c_str();
}

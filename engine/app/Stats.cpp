/*
 * Gathers draw calls, triangles and seconds per frame in three parallel lists and sums them up in
 * one line. The first Add is dropped from all three, so they stay equal in length.
 */
#include "engine/app/Stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace engine {

void FrameStats::Add(int drawCalls, long long triangles, double seconds) {
  if (first_) {
    first_ = false;
    return;
  }
  drawCalls_.push_back(drawCalls);
  triangles_.push_back(triangles);
  seconds_.push_back(seconds);
}

std::string FrameStats::Summary() const {
  // The mean, the maximum and sorted.size() - 1 below all need at least one entry.
  if (seconds_.empty()) return "stats: no frames after the first";
  auto mean = [](const auto& v) { return double(std::accumulate(v.begin(), v.end(), 0.0)) / double(v.size()); };
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  // With 10 frames, 9.5 is cut to index 9, the slowest one.
  double p95 = sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.95))];
  char line[256];
  std::snprintf(line, sizeof line,
                "stats: %zu frames, draw calls mean %.1f max %d, triangles mean %.0f max %lld, "
                "frame time mean %.2f ms p95 %.2f ms max %.2f ms",
                seconds_.size(), mean(drawCalls_), *std::max_element(drawCalls_.begin(), drawCalls_.end()),
                mean(triangles_), *std::max_element(triangles_.begin(), triangles_.end()), mean(seconds_) * 1000,
                p95 * 1000, sorted.back() * 1000);
  return line;
}

}  // namespace engine

#pragma once
// What --stats prints when a run ends: per frame, the renderer's draw calls and triangles and
// the wall-clock time of the frame (its updates, drawing and present; screenshots and the wait
// for the target frame rate's beat left out, so it is what the frame costs).
// The first frame (scene start, shader builds, first uploads) is left out of every figure.
//
//   stats: 600 frames, draw calls mean 41.2 max 45, triangles mean 182340 max 190211,
//          frame time mean 14.10 ms p95 16.20 ms max 21.05 ms
//
// all on one line.
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  void Add(int drawCalls, long long triangles, double seconds);
  std::string Summary() const;
  size_t frames() const { return seconds_.size(); }

 private:
  bool first_ = true;
  std::vector<int> drawCalls_;
  std::vector<long long> triangles_;
  std::vector<double> seconds_;
};

}  // namespace engine

/*
 * Collects node positions from a named path component and moves an object along a smooth curve
 * through them. The track measures the curve once, when it is built, and each Apply then turns
 * eased time into a share of that length and the share into a point. The points are fixed from
 * then on, so nodes that move later do not bend a running tween.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

#include "engine/data/Codec.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"

namespace engine {

// This counts the entries in the list; Points may still return fewer, as it skips references that
// have gone null.
void TweenPath::Validate() const {
  if (pathName.empty()) throw FieldCheck("pathName", "a path needs a name");
  if (nodes.size() < 2) throw FieldCheck("nodes", "a path needs at least two nodes");
}

std::vector<Vec3> TweenPath::Points() const {
  std::vector<Vec3> out;
  for (const auto& n : nodes)
    if (n) out.push_back(n->position());
  return out;
}

// Names are compared exactly, and if two paths share one, the first found wins.
const TweenPath* TweenPath::Find(const World& world, std::string_view name) {
  for (TweenPath* p : world.FindComponents<TweenPath>())
    if (p->pathName == name) return p;
  return nullptr;
}

ENGINE_COMPONENT(TweenPath) {
  r.Field("pathName", &TweenPath::pathName);
  r.Field("nodes", &TweenPath::nodes);
}

namespace {

constexpr int kSamplesPerSpan = 16;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only set the slopes there. Neighbouring spans share
// the slope at their common point, so the curve has no corner.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

class PathTrack final : public TweenTrack {
 public:
  PathTrack(std::vector<Vec3> points, bool orient) : points_(std::move(points)), orient_(orient) {
    // The ends are repeated so the curve starts and stops on them.
    if (!points_.empty()) {
      points_.insert(points_.begin(), points_.front());
      points_.push_back(points_.back());
    }
    // Sampled lengths, for an even speed along the whole curve.
    lengths_.push_back(0);
    Vec3 last = At(0);
    const int samples = Spans() * kSamplesPerSpan;
    for (int i = 1; i <= samples; ++i) {
      Vec3 p = At(float(i) / float(samples));
      lengths_.push_back(lengths_.back() + glm::distance(last, p));
      last = p;
    }
  }

  TweenKind kind() const override { return TweenKind::Move; }
  // The track needs nothing from the object, which lands on the curve at the first Apply wherever
  // it stood.
  void Begin(GameObject&) override {}

  void Apply(GameObject& object, EaseType ease, float t) override {
    if (points_.size() < 3) return;
    const float u = ByLength(Ease(ease, 0, 1, t));
    const Vec3 p = At(u);
    object.transform.SetPosition(p);
    if (orient_) {
      // Looks a little to both sides of u. At an end one side is clamped, so the direction comes
      // from the other alone, and a near-zero result keeps the old facing.
      const Vec3 ahead = At(std::min(1.0f, u + 0.01f)) - At(std::max(0.0f, u - 0.01f));
      if (glm::length(ahead) > 1e-4f) object.transform.LookAt(p + ahead);
    }
  }

 private:
  int Spans() const { return std::max(1, int(points_.size()) - 3); }

  // The curve at u in 0..1, spans taken evenly.
  Vec3 At(float u) const {
    if (points_.size() < 3) return points_.empty() ? Vec3(0) : points_.front();
    const float s = std::clamp(u, 0.0f, 1.0f) * float(Spans());
    // With three spans, u = 0.5 gives s = 1.5, halfway along span 1. At u = 1, s is 3, and the cap
    // picks span 2 at its very end instead of a fourth span.
    const int i = std::min(int(s), Spans() - 1);
    return CatmullRom(points_[size_t(i)], points_[size_t(i) + 1], points_[size_t(i) + 2], points_[size_t(i) + 3],
                      s - float(i));
  }

  // The u at a fraction of the curve's length.
  float ByLength(float f) const {
    const float want = std::clamp(f, 0.0f, 1.0f) * lengths_.back();
    // The lengths never decrease, as the search requires. With lengths 0, 1, 3 and f = 0.5, want
    // is 1.5, which lies a quarter of the way from 1 to 3, so u = 1.25 / 2 = 0.625.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
    if (it == lengths_.begin()) return 0;
    if (it == lengths_.end()) return 1;
    const size_t i = size_t(it - lengths_.begin());
    const float span = lengths_[i] - lengths_[i - 1];
    const float k = span > 0 ? (want - lengths_[i - 1]) / span : 0;
    return (float(i - 1) + k) / float(lengths_.size() - 1);
  }

  std::vector<Vec3> points_;
  bool orient_;
  std::vector<float> lengths_;
};

}  // namespace

std::unique_ptr<TweenTrack> MakePathTrack(std::vector<Vec3> points, bool orient) {
  return std::make_unique<PathTrack>(std::move(points), orient);
}

}  // namespace engine

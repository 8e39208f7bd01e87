#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Frame seconds arrive as floats; without some slack a run of 0.1 s frames would miss the
// end of a 1 s tween by a rounding error and take one frame more.
constexpr double kSlack = 1e-5;
}  // namespace

void TweenSystem::Add(GameObject& object, std::unique_ptr<TweenTrack> track, TweenOptions options) {
  if (options.replace)
    for (auto& r : tweens_)
      if (!r->stopped && r->object == &object && r->track->kind() == track->kind()) r->stopped = true;

  // An ended tween's entry is taken again: a game that starts a tween every so often (a log
  // bobbing on the water) allocates nothing once it has run for a while.
  std::unique_ptr<Running> r;
  if (spare_.empty()) {
    r = std::make_unique<Running>();
  } else {
    r = std::move(spare_.back());
    spare_.pop_back();
  }
  r->object = &object;
  r->track = std::move(track);
  r->time = options.time;
  r->delay = options.delay;
  r->ease = options.ease.type;
  r->loop = options.loop;
  r->ignoreTimeScale = options.ignoreTimeScale;
  r->onComplete = std::move(options.onComplete);
  r->onCompleteTarget = options.onCompleteTarget ? options.onCompleteTarget : &object;
  r->onCompleteCall = std::move(options.onCompleteCall);
  tweens_.push_back(std::move(r));
}

int TweenSystem::Stop(const GameObject& object, bool includeChildren) {
  int stopped = 0;
  for (auto& r : tweens_) {
    const GameObject* o = r->object.get();
    if (r->stopped || !o) continue;
    if (o == &object || (includeChildren && o->IsChildOf(object))) {
      r->stopped = true;
      ++stopped;
    }
  }
  return stopped;
}

int TweenSystem::Count(const GameObject& object) const {
  return int(std::count_if(tweens_.begin(), tweens_.end(),
                           [&](const auto& r) { return !r->stopped && r->object == &object; }));
}

size_t TweenSystem::size() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& r) { return !r->stopped && r->object; }));
}

void TweenSystem::OnAnimate(World& world) {
  // Only the tweens there before this pass: ones added by completions wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = *tweens_[i];  // heap-held, so adding tweens meanwhile leaves it in place
    if (r.stopped) continue;
    GameObject* object = r.object.get();
    if (!object) {
      r.stopped = true;
      continue;
    }
    const double dt = r.ignoreTimeScale ? world.time.unscaledDeltaTime : world.time.deltaTime;
    // A value tween's operation may stop its own tween; then it ends without completing.
    if (!Advance(r, *object, dt) || r.stopped) continue;
    r.stopped = true;
    Complete(r.onCompleteTarget.get(), r.onComplete, r.onCompleteCall);
  }
  size_t kept = 0;
  for (auto& r : tweens_) {
    if (r->stopped) {
      r->Clear();
      spare_.push_back(std::move(r));
    } else {
      tweens_[kept++] = std::move(r);
    }
  }
  tweens_.resize(kept);
}

void TweenSystem::Running::Clear() {
  object.reset();
  track.reset();
  onComplete.clear();
  onCompleteTarget.reset();
  onCompleteCall = nullptr;
  waited = 0;
  elapsed = 0;
  begun = false;
  backwards = false;
  stopped = false;
}

bool TweenSystem::Advance(Running& r, GameObject& object, double dt) {
  if (!r.begun) {
    r.waited += dt;
    if (r.waited + kSlack < r.delay) return false;
    dt = std::max(0.0, r.waited - r.delay);  // what is left of the frame the delay ended in
    r.track->Begin(object);
    r.begun = true;
    if (r.time <= 0) {
      r.track->Apply(object, r.ease, 1);
      return true;
    }
  }

  r.elapsed += dt;
  if (r.elapsed + kSlack >= r.time) {
    if (r.loop == LoopType::None) {
      r.track->Apply(object, r.ease, 1);
      return true;
    }
    // Whole runs that fit are dropped; fmod keeps a huge frame on a tiny tween cheap.
    const double runs = std::floor((r.elapsed + kSlack) / r.time);
    r.elapsed = std::max(0.0, r.elapsed - runs * r.time);
    if (r.loop == LoopType::PingPong && std::fmod(runs, 2.0) == 1.0) r.backwards = !r.backwards;
  }
  const float t = float(r.elapsed / r.time);
  r.track->Apply(object, r.ease, r.backwards ? 1 - t : t);
  return false;
}

void TweenSystem::RunAtOnce(GameObject& object, TweenTrack& track, const TweenOptions& options) {
  track.Begin(object);
  track.Apply(object, options.ease.type, 1);
  Complete(options.onCompleteTarget ? options.onCompleteTarget : &object, options.onComplete, options.onCompleteCall);
}

void TweenSystem::Complete(GameObject* target, const std::string& operation, const std::function<void()>& call) {
  if (target && !operation.empty()) target->SendMessage(operation);
  if (call) call();
}

}  // namespace engine

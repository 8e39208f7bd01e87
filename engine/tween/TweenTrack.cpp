/*
 * Implements the tracks a tween plays, one hidden class per animated property, each handed out by
 * a factory function at the end. Begin must come before Apply: it reads the object's current state
 * and fixes both ends, and Apply then blends between those ends for a time t and writes the result
 * back. Number tracks are the exception, as their ends are given at construction. Each track keeps
 * its own ends and targets; what tracks share is the pool of freed memory, guarded by a mutex.
 */
#include "engine/tween/TweenTrack.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Colorable.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Freed tracks' memory by size in steps of 16 bytes, up to 256; never handed back (it is a
// few tracks' worth). Left to the process's end on purpose, so a track freed late finds it.
constexpr std::size_t kSizeStep = 16;
constexpr std::size_t kSizes = 16;
struct FreedTracks {
  std::mutex lock;
  std::array<std::vector<void*>, kSizes> bySize;
};
// The pool is created on first use, and since C++ runs a local static's initialiser once even with
// several threads, no other set-up is needed.
FreedTracks& Freed() {
  static FreedTracks* freed = new FreedTracks;
  return *freed;
}
// Maps a byte count to its list, rounding up: 1 to 16 bytes give 0, 17 gives 1 and 256 gives 15.
// 257 gives 16, which equals kSizes and so means the size is not pooled. The size must not be
// zero, or the subtraction wraps round.
std::size_t SizeClass(std::size_t size) { return (size + kSizeStep - 1) / kSizeStep - 1; }

}  // namespace

// Takes the block freed last from the list for this size, and turns to the heap only when that
// list is empty.
void* TweenTrack::operator new(std::size_t size) {
  const std::size_t k = SizeClass(size);
  if (k < kSizes) {
    FreedTracks& freed = Freed();
    std::lock_guard<std::mutex> hold(freed.lock);
    if (!freed.bySize[k].empty()) {
      void* memory = freed.bySize[k].back();
      freed.bySize[k].pop_back();
      return memory;
    }
    // Allocates the full step rather than the size asked for, because a block may come back for
    // any size of its class. A 40-byte track gets 48 bytes, which later fit one of 33 to 48.
    return ::operator new((k + 1) * kSizeStep);
  }
  return ::operator new(size);
}

// The virtual destructor makes the size passed here that of the concrete track, even when it is
// deleted through a TweenTrack pointer. That size must give the same class as in operator new, or
// the block would land in the wrong list.
void TweenTrack::operator delete(void* memory, std::size_t size) {
  const std::size_t k = SizeClass(size);
  if (!memory) return;
  if (k < kSizes) {
    FreedTracks& freed = Freed();
    std::lock_guard<std::mutex> hold(freed.lock);
    freed.bySize[k].push_back(memory);
    return;
  }
  ::operator delete(memory);
}

namespace {

Vec3 EaseVec(EaseType ease, const Vec3& a, const Vec3& b, float t) {
  return {Ease(ease, a.x, b.x, t), Ease(ease, a.y, b.y, t), Ease(ease, a.z, b.z, t)};
}

// Gives an offset to add to a start value, not a value in its own right. No easing type goes in,
// so a punch ignores the one its tween was given.
Vec3 PunchVec(const Vec3& amount, float t) { return {Punch(amount.x, t), Punch(amount.y, t), Punch(amount.z, t)}; }

class PositionTrack final : public TweenTrack {
 public:
  PositionTrack(TrackMode mode, const Vec3& value, Space space, glm::bvec3 axes)
      : mode_(mode), value_(value), space_(space), axes_(axes) {}

  TweenKind kind() const override { return TweenKind::Move; }

  // Modes other than Add are treated as To. Both ends are in the space Read uses, which must also
  // be the space Apply writes.
  void Begin(GameObject& object) override {
    start_ = Read(object);
    end_ = mode_ == TrackMode::Add ? start_ + value_ : value_;
  }

  void Apply(GameObject& object, EaseType ease, float t) override {
    const Vec3 eased = EaseVec(ease, start_, end_, t);
    // With an axis left out, the current position is read afresh on each call and only the chosen
    // axes are replaced. Using the position from Begin instead would undo whatever else moved the
    // free axes in the meantime.
    Vec3 p = glm::all(axes_) ? eased : Read(object);
    for (int i = 0; i < 3; ++i)
      if (axes_[i]) p[i] = eased[i];
    if (space_ == Space::World)
      object.transform.SetPosition(p);
    else
      object.transform.SetLocalPosition(p);
  }

 private:
  Vec3 Read(const GameObject& object) const {
    return space_ == Space::World ? object.transform.position() : object.transform.localPosition();
  }

  TrackMode mode_;
  Vec3 value_;
  Space space_;
  glm::bvec3 axes_;
  Vec3 start_{0}, end_{0};
};

class AnchorTrack final : public TweenTrack {
 public:
  AnchorTrack(TrackMode mode, const Vec2& value, glm::bvec2 axes) : mode_(mode), value_(value), axes_(axes) {}

  // The same kind as a position track, so the two count as rivals on one object.
  TweenKind kind() const override { return TweenKind::Move; }

  void Begin(GameObject& object) override {
    RectTransform* rect = object.GetComponent<RectTransform>();
    start_ = rect ? rect->anchoredPosition : Vec2(0);
    end_ = mode_ == TrackMode::Add ? start_ + value_ : value_;
  }

  void Apply(GameObject& object, EaseType ease, float t) override {
    // Looked up on each call rather than kept from Begin, so an element that loses its
    // RectTransform during the tween is skipped.
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    for (int i = 0; i < 2; ++i)
      if (axes_[i]) rect->anchoredPosition[i] = Ease(ease, start_[i], end_[i], t);
  }

 private:
  TrackMode mode_;
  Vec2 value_;
  glm::bvec2 axes_;
  Vec2 start_{0}, end_{0};
};

class ScaleTrack final : public TweenTrack {
 public:
  ScaleTrack(TrackMode mode, const Vec3& value) : mode_(mode), value_(value) {}

  TweenKind kind() const override { return TweenKind::Scale; }

  // From swaps the ends, so the first Apply jumps to the given scale. With a current scale of 2
  // and a value of 3, To runs 2 to 3, From 3 to 2, Add 2 to 5 and Multiply 2 to 6.
  void Begin(GameObject& object) override {
    const Vec3 current = object.transform.localScale();
    start_ = mode_ == TrackMode::From ? value_ : current;
    switch (mode_) {
      case TrackMode::To:
        end_ = value_;
        break;
      case TrackMode::From:
        end_ = current;
        break;
      case TrackMode::Add:
        end_ = current + value_;
        break;
      case TrackMode::Multiply:
        end_ = current * value_;
        break;
      case TrackMode::Punch:
        end_ = current;
        break;
    }
  }

  void Apply(GameObject& object, EaseType ease, float t) override {
    // A punch swings around start_, which Begin set to the current scale, and does not use end_.
    object.transform.SetLocalScale(mode_ == TrackMode::Punch ? start_ + PunchVec(value_, t)
                                                             : EaseVec(ease, start_, end_, t));
  }

 private:
  TrackMode mode_;
  Vec3 value_;
  Vec3 start_{1}, end_{1};
};

class RotationTrack final : public TweenTrack {
 public:
  RotationTrack(TrackMode mode, const Vec3& degrees, Space space) : mode_(mode), value_(degrees), space_(space) {}

  TweenKind kind() const override { return TweenKind::Rotate; }

  // Keeps each end twice: as Euler angles for the way between, and as a quaternion for the exact
  // ends. A quaternion alone cannot tell a turn of 720 degrees from no turn at all.
  void Begin(GameObject& object) override {
    const Transform& tr = object.transform;
    startQuat_ = space_ == Space::World ? tr.rotation() : tr.localRotation();
    start_ = QuatToEuler(startQuat_);
    switch (mode_) {
      case TrackMode::To:
        // The end is the start plus the shorter signed difference, so it may lie outside the usual
        // range. From 350 to 10 the end becomes 370, and the blend turns 20 degrees forward
        // instead of 340 back.
        for (int i = 0; i < 3; ++i) end_[i] = start_[i] + DeltaAngle(start_[i], value_[i]);
        endQuat_ = EulerToQuat(value_);
        break;
      case TrackMode::Punch:
        end_ = start_;
        endQuat_ = startQuat_;
        break;
      default:  // Add
        // The sum is not wrapped: adding 720 to 0 leaves 720, so the blend passes through two full
        // turns.
        end_ = start_ + value_;
        endQuat_ = EulerToQuat(end_);
        break;
    }
  }

  // The ends are written as quaternions, so a punch puts back the very rotation it found.
  void Apply(GameObject& object, EaseType ease, float t) override {
    Quat q;
    if (t <= 0)
      q = startQuat_;
    else if (t >= 1)
      q = endQuat_;
    else
      q = EulerToQuat(mode_ == TrackMode::Punch ? start_ + PunchVec(value_, t) : EaseVec(ease, start_, end_, t));
    if (space_ == Space::World)
      object.transform.SetRotation(q);
    else
      object.transform.SetLocalRotation(q);
  }

 private:
  TrackMode mode_;
  Vec3 value_;
  Space space_;
  Vec3 start_{0}, end_{0};
  Quat startQuat_{1, 0, 0, 0}, endQuat_{1, 0, 0, 0};
};

class ColorTrack final : public TweenTrack {
 public:
  // For alphaOnly, just the alpha of the target is used.
  ColorTrack(const Color& target, bool alphaOnly, bool includeChildren)
      : target_(target), alphaOnly_(alphaOnly), includeChildren_(includeChildren) {}

  TweenKind kind() const override { return TweenKind::Color; }

  void Begin(GameObject& object) override {
    // Inactive children too: tweens run on hidden objects, and a panel fading in starts hidden.
    const auto found =
        includeChildren_ ? object.GetComponentsInChildren<Colorable>(true) : object.GetComponents<Colorable>();
    // Emptied first, so a second Begin does not list the same tints twice.
    tints_.clear();
    // A Colorable has no lifetime handle of its own, so the cast finds the Component behind it and
    // the Ref to that tells Apply whether the raw pointer may still be used. A Colorable that is
    // no Component is left out.
    for (Colorable* c : found)
      if (auto* component = dynamic_cast<Component*>(c)) tints_.push_back({component, c, c->GetColor()});
    if (tints_.empty()) LOG_WARN("tween", "%s: colour tween found nothing with a tint", object.Path().c_str());
  }

  void Apply(GameObject&, EaseType ease, float t) override {
    for (const Tint& tint : tints_) {
      if (!tint.owner) continue;  // removed while the tween ran
      // In an alpha-only fade the colour is read anew on each call, so changes made to red, green
      // and blue during the tween survive. The loop then starts at index 3, the alpha, and runs
      // once.
      Color c = alphaOnly_ ? tint.colorable->GetColor() : target_;
      for (int i = alphaOnly_ ? 3 : 0; i < 4; ++i) c[i] = Ease(ease, tint.start[i], target_[i], t);
      tint.colorable->SetColor(c);
    }
  }

 private:
  struct Tint {
    Ref<Component> owner;
    Colorable* colorable;
    Color start;
  };
  Color target_;
  bool alphaOnly_;
  bool includeChildren_;
  std::vector<Tint> tints_;
};

class VolumeTrack final : public TweenTrack {
 public:
  explicit VolumeTrack(float volume) : target_(volume) {}

  TweenKind kind() const override { return TweenKind::Audio; }

  // The source is chosen here once; an AudioSource added later is not picked up. Without one,
  // Apply does nothing.
  void Begin(GameObject& object) override {
    source_ = object.GetComponent<AudioSource>();
    if (source_)
      start_ = source_->volume;
    else
      LOG_WARN("tween", "%s: audio tween found no AudioSource", object.Path().c_str());
  }

  void Apply(GameObject&, EaseType ease, float t) override {
    if (AudioSource* s = source_.get()) s->volume = Ease(ease, start_, target_, t);
  }

 private:
  float target_;
  float start_ = 0;
  Ref<AudioSource> source_;
};

class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(float from, float to, std::function<void(GameObject&, float)> write)
      : from_(from), to_(to), write_(std::move(write)) {}

  TweenKind kind() const override { return TweenKind::Value; }
  // Nothing to read from the object, since both ends came with the constructor.
  void Begin(GameObject&) override {}
  void Apply(GameObject& object, EaseType ease, float t) override { write_(object, Ease(ease, from_, to_, t)); }

 private:
  float from_, to_;
  std::function<void(GameObject&, float)> write_;
};

}  // namespace

// The track classes are local to this source, so callers get them through these functions.
// make_unique uses the class's operator new, and so takes its memory from the pool.
std::unique_ptr<TweenTrack> MakePositionTrack(TrackMode mode, const Vec3& value, Space space, glm::bvec3 axes) {
  return std::make_unique<PositionTrack>(mode, value, space, axes);
}

std::unique_ptr<TweenTrack> MakeAnchorTrack(TrackMode mode, const Vec2& value, glm::bvec2 axes) {
  return std::make_unique<AnchorTrack>(mode, value, axes);
}

std::unique_ptr<TweenTrack> MakeScaleTrack(TrackMode mode, const Vec3& value) {
  return std::make_unique<ScaleTrack>(mode, value);
}

std::unique_ptr<TweenTrack> MakeRotationTrack(TrackMode mode, const Vec3& degrees, Space space) {
  return std::make_unique<RotationTrack>(mode, degrees, space);
}

std::unique_ptr<TweenTrack> MakeColorTrack(const Color& target, bool alphaOnly, bool includeChildren) {
  return std::make_unique<ColorTrack>(target, alphaOnly, includeChildren);
}

std::unique_ptr<TweenTrack> MakeVolumeTrack(float volume) { return std::make_unique<VolumeTrack>(volume); }

std::unique_ptr<TweenTrack> MakeValueTrack(float from, float to, std::function<void(GameObject&, float)> write) {
  return std::make_unique<ValueTrack>(from, to, std::move(write));
}

}  // namespace engine

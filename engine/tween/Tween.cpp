/*
 * Turns each call from game code into a track, which knows what to read and write, and hands it
 * with the options to the TweenSystem of the object's world. Every starter ends in Start, which
 * also covers a world without that system. Calls for one axis go through a helper that pairs the
 * target with a mask. Where an end value depends on the object, the track works it out when the
 * tween begins, not at the call.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenPath.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Takes ownership of the track. The system keeps it while the tween runs; without a system it is
// used once and freed on return, and the delay and looping are ignored.
void Start(GameObject& object, std::unique_ptr<TweenTrack> track, TweenOptions options) {
  if (TweenSystem* system = object.world().GetSystem<TweenSystem>()) {
    system->Add(object, std::move(track), std::move(options));
    return;
  }
  // Static, so the warning comes once per process, however many worlds lack the system.
  static bool warned = false;
  if (!warned) {
    warned = true;
    LOG_WARN("tween", "the world has no TweenSystem; tweens jump to their end values");
  }
  TweenSystem::RunAtOnce(object, *track, options);
}

// axis runs from 0 to 2. For y = 5 the target is (0, 5, 0) and the mask (false, true, false), so
// the two zeros are never written.
void MoveAxis(GameObject& object, int axis, float value, TweenOptions options) {
  Vec3 target(0);
  target[axis] = value;
  glm::bvec3 axes(false);
  axes[axis] = true;
  // The order of these arguments is unspecified, but moving the options leaves the enum in
  // options.space unchanged, so it reads the same either way.
  Start(object, MakePositionTrack(TrackMode::To, target, options.space, axes), std::move(options));
}

// axis must be 0 or 1, as an anchored position has no z.
void SlideAxis(GameObject& object, int axis, float value, TweenOptions options) {
  Vec2 target(0);
  target[axis] = value;
  glm::bvec2 axes(false);
  axes[axis] = true;
  Start(object, MakeAnchorTrack(TrackMode::To, target, axes), std::move(options));
}

}  // namespace

void Tween::SlideTo(GameObject& object, const Vec2& anchored, TweenOptions options) {
  Start(object, MakeAnchorTrack(TrackMode::To, anchored), std::move(options));
}
void Tween::SlideToX(GameObject& object, float x, TweenOptions options) { SlideAxis(object, 0, x, std::move(options)); }
void Tween::SlideToY(GameObject& object, float y, TweenOptions options) { SlideAxis(object, 1, y, std::move(options)); }

void Tween::MoveTo(GameObject& object, const Vec3& position, TweenOptions options) {
  Start(object, MakePositionTrack(TrackMode::To, position, options.space), std::move(options));
}
void Tween::MoveToX(GameObject& object, float x, TweenOptions options) { MoveAxis(object, 0, x, std::move(options)); }
void Tween::MoveToY(GameObject& object, float y, TweenOptions options) { MoveAxis(object, 1, y, std::move(options)); }
void Tween::MoveToZ(GameObject& object, float z, TweenOptions options) { MoveAxis(object, 2, z, std::move(options)); }
// The offset is added to the position found after the delay: an object that has drifted to x = 3
// by then, moved by 2, ends at 5.
void Tween::MoveBy(GameObject& object, const Vec3& offset, TweenOptions options) {
  Start(object, MakePositionTrack(TrackMode::Add, offset, options.space), std::move(options));
}

// options.space has no effect here, since the path track writes world positions.
void Tween::MoveAlongPath(GameObject& object, std::vector<Vec3> points, TweenOptions options, bool orient) {
  Start(object, MakePathTrack(std::move(points), orient), std::move(options));
}

void Tween::ScaleTo(GameObject& object, const Vec3& scale, TweenOptions options) {
  Start(object, MakeScaleTrack(TrackMode::To, scale), std::move(options));
}
// The object keeps its own scale through the delay and takes the given one only when the tween
// begins.
void Tween::ScaleFrom(GameObject& object, const Vec3& scale, TweenOptions options) {
  Start(object, MakeScaleTrack(TrackMode::From, scale), std::move(options));
}
void Tween::ScaleAdd(GameObject& object, const Vec3& offset, TweenOptions options) {
  Start(object, MakeScaleTrack(TrackMode::Add, offset), std::move(options));
}
void Tween::ScaleBy(GameObject& object, const Vec3& factor, TweenOptions options) {
  Start(object, MakeScaleTrack(TrackMode::Multiply, factor), std::move(options));
}
void Tween::PunchScale(GameObject& object, const Vec3& amount, TweenOptions options) {
  Start(object, MakeScaleTrack(TrackMode::Punch, amount), std::move(options));
}

void Tween::RotateTo(GameObject& object, const Vec3& degrees, TweenOptions options) {
  Start(object, MakeRotationTrack(TrackMode::To, degrees, options.space), std::move(options));
}
// Angles are eased as plain numbers, so 360 makes a full turn instead of none.
void Tween::RotateBy(GameObject& object, const Vec3& degrees, TweenOptions options) {
  Start(object, MakeRotationTrack(TrackMode::Add, degrees, options.space), std::move(options));
}
void Tween::PunchRotation(GameObject& object, const Vec3& degrees, TweenOptions options) {
  Start(object, MakeRotationTrack(TrackMode::Punch, degrees, options.space), std::move(options));
}

void Tween::ColorTo(GameObject& object, const Color& color, TweenOptions options) {
  Start(object, MakeColorTrack(color, false, options.includeChildren), std::move(options));
}
// The zeros for red, green and blue are filler: the alpha-only flag makes the track write just the
// fourth channel.
void Tween::AlphaTo(GameObject& object, float alpha, TweenOptions options) {
  Start(object, MakeColorTrack(Color(0, 0, 0, alpha), true, options.includeChildren), std::move(options));
}

void Tween::AudioTo(GameObject& object, float volume, TweenOptions options) {
  Start(object, MakeVolumeTrack(volume), std::move(options));
}

void Tween::ValueTo(GameObject& object, float from, float to, std::string onUpdate, TweenOptions options) {
  auto send = [operation = std::move(onUpdate)](GameObject& o, float v) { o.SendMessage(operation, OpArg(v)); };
  Start(object, MakeValueTrack(from, to, std::move(send)), std::move(options));
}
// onUpdate must hold a function, because calling an empty std::function throws. Whatever it
// captures by reference has to outlive the tween.
void Tween::ValueTo(GameObject& object, float from, float to, std::function<void(float)> onUpdate,
                    TweenOptions options) {
  auto call = [f = std::move(onUpdate)](GameObject&, float v) { f(v); };
  Start(object, MakeValueTrack(from, to, std::move(call)), std::move(options));
}

// Without a system nothing can be running, so 0 is the true count. Stopped tweens leave the object
// at the last value written.
int Tween::Stop(const GameObject& object, bool includeChildren) {
  TweenSystem* system = object.world().GetSystem<TweenSystem>();
  return system ? system->Stop(object, includeChildren) : 0;
}

int Tween::Count(const GameObject& object) {
  TweenSystem* system = object.world().GetSystem<TweenSystem>();
  return system ? system->Count(object) : 0;
}

}  // namespace engine

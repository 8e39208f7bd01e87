#pragma once
// What a tween animates. A track reads its start values when the tween begins (after any
// delay, so chained delayed tweens start where the previous one left off) and then writes
// the value for a normalised time each frame: t = 0 writes the start and t = 1 the end,
// both exactly.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class GameObject;

// Tweens of one kind on one object fight over the same values; `replace` stops the older.
enum class TweenKind { Move, Scale, Rotate, Color, Audio, Value };

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Tracks are small and short-lived: the memory of an ended one is kept, by size, for the
  // next, so tweens started every so often allocate nothing once the game has run a while.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);

  virtual TweenKind kind() const = 0;
  virtual void Begin(GameObject& object) = 0;
  virtual void Apply(GameObject& object, EaseType ease, float t) = 0;
};

// How a track's value relates to what the object has when the tween begins.
enum class TrackMode {
  To,        // from the current value to the given one
  From,      // jump to the given value, then back to the current one
  Add,       // from the current value to current + given
  Multiply,  // from the current value to current × given
  Punch,     // a decaying wobble of the given size that settles back on the current value
};

// Position in world or local space; axes left out are not touched, so another tween or
// the game can drive them meanwhile. Modes To and Add.
std::unique_ptr<TweenTrack> MakePositionTrack(TrackMode mode, const Vec3& value, Space space,
                                              glm::bvec3 axes = glm::bvec3(true));
// The anchored position of a user-interface element (its RectTransform, canvas units); axes
// left out are not touched. Modes To and Add. An object without a RectTransform is left alone.
std::unique_ptr<TweenTrack> MakeAnchorTrack(TrackMode mode, const Vec2& value, glm::bvec2 axes = glm::bvec2(true));
// Local scale. Every mode.
std::unique_ptr<TweenTrack> MakeScaleTrack(TrackMode mode, const Vec3& value);
// Euler degrees in world or local space; To turns each axis the shorter way, Add turns by
// the given degrees however many turns that is. Modes To, Add and Punch.
std::unique_ptr<TweenTrack> MakeRotationTrack(TrackMode mode, const Vec3& degrees, Space space);
// The tint of every Colorable on the object (and below it, with includeChildren), each
// from its own start. alphaOnly fades just the alpha and leaves the colour to others.
std::unique_ptr<TweenTrack> MakeColorTrack(const Color& target, bool alphaOnly, bool includeChildren);
// The volume of the object's first AudioSource.
std::unique_ptr<TweenTrack> MakeVolumeTrack(float volume);
// A plain number from → to, handed to `write` each frame.
std::unique_ptr<TweenTrack> MakeValueTrack(float from, float to, std::function<void(GameObject&, float)> write);

}  // namespace engine

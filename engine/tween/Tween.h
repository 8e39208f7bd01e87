#pragma once
// Starting tweens from game code. Each call animates one thing on an object with the given
// options and leaves the running to the world's TweenSystem:
//
//   Tween::MoveTo(boat, {0, 0, 10}, {.time = 2, .ease = EaseType::InOutSine});
//   Tween::PunchScale(button, Vec3(0.2f), {.time = 0.4f});
//   Tween::AlphaTo(panel, 0, {.time = 0.3f, .includeChildren = true, .onComplete = "Hidden"});
//
// Start values are read when a tween begins, after its delay. A world without a
// TweenSystem gets the end values at once (and one warning).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class GameObject;

class Tween {
 public:
  Tween() = delete;

  // Position, in options.space (world unless asked).
  static void MoveTo(GameObject& object, const Vec3& position, TweenOptions options = {});
  static void MoveToX(GameObject& object, float x, TweenOptions options = {});  // other axes left alone
  static void MoveToY(GameObject& object, float y, TweenOptions options = {});
  static void MoveToZ(GameObject& object, float z, TweenOptions options = {});
  static void MoveBy(GameObject& object, const Vec3& offset, TweenOptions options = {});
  // Along a smooth curve through world points (engine/tween/TweenPath.h), facing the way it
  // goes when `orient`.
  static void MoveAlongPath(GameObject& object, std::vector<Vec3> points, TweenOptions options = {},
                            bool orient = true);

  // A user-interface element's anchored position (canvas units); other axis left alone.
  static void SlideTo(GameObject& object, const Vec2& anchored, TweenOptions options = {});
  static void SlideToX(GameObject& object, float x, TweenOptions options = {});
  static void SlideToY(GameObject& object, float y, TweenOptions options = {});

  // Local scale.
  static void ScaleTo(GameObject& object, const Vec3& scale, TweenOptions options = {});
  static void ScaleFrom(GameObject& object, const Vec3& scale, TweenOptions options = {});  // jump there, come back
  static void ScaleAdd(GameObject& object, const Vec3& offset, TweenOptions options = {});
  static void ScaleBy(GameObject& object, const Vec3& factor, TweenOptions options = {});
  static void PunchScale(GameObject& object, const Vec3& amount, TweenOptions options = {});

  // Euler degrees, in options.space.
  static void RotateTo(GameObject& object, const Vec3& degrees, TweenOptions options = {});  // the shorter way
  static void RotateBy(GameObject& object, const Vec3& degrees, TweenOptions options = {});
  static void PunchRotation(GameObject& object, const Vec3& degrees, TweenOptions options = {});

  // The tint of the object's Colorables (with options.includeChildren, its children's too).
  static void ColorTo(GameObject& object, const Color& color, TweenOptions options = {});
  static void AlphaTo(GameObject& object, float alpha, TweenOptions options = {});

  // The volume of the object's AudioSource.
  static void AudioTo(GameObject& object, float volume, TweenOptions options = {});

  // A number from → to, sent each frame as the argument of the named operation to every
  // component of the object that has it, or handed to a function.
  static void ValueTo(GameObject& object, float from, float to, std::string onUpdate, TweenOptions options = {});
  static void ValueTo(GameObject& object, float from, float to, std::function<void(float)> onUpdate,
                      TweenOptions options = {});

  // Stops without completing; how many stopped.
  static int Stop(const GameObject& object, bool includeChildren = false);
  static int Count(const GameObject& object);
};

}  // namespace engine

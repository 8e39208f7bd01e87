#pragma once
// How a tween runs: its length, delay, curve, looping, clock, space and what it calls when it
// ends. An aggregate, so call sites name only what they change:
//
//   Tween::MoveTo(boat, {0, 0, 10}, {.time = 2, .ease = "easeInOutSine", .onComplete = "Docked"});
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Codec.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

enum class LoopType { None, Loop, PingPong };

// Reads the scene data names "none", "loop" and "pingPong"; unknown names give nullopt.
std::optional<LoopType> ParseLoopType(std::string_view name);

// Which frame a position or rotation tween works in.
enum class Space { World, Local };

// A curve given as a type or by its scene data name. An unknown name logs a warning and
// falls back to the default, so a typo in a scene never stops it from loading.
struct TweenEase {
  static constexpr EaseType kDefault = EaseType::OutExpo;

  TweenEase(EaseType t = kDefault) : type(t) {}
  TweenEase(std::string_view name);
  TweenEase(const char* name) : TweenEase(std::string_view(name)) {}
  TweenEase(const std::string& name) : TweenEase(std::string_view(name)) {}

  EaseType type;
};

struct TweenOptions {
  float time = 1;    // seconds per run (per leg for pingPong); <= 0 jumps to the end
  float delay = 0;   // seconds before the start values are read and it begins
  TweenEase ease{};  // ignored by punches, which have their own curve
  LoopType loop = LoopType::None;
  bool ignoreTimeScale = false;            // run on real seconds, so it plays on while the game is paused
  Space space = Space::World;              // moves and rotations only
  bool includeChildren = false;            // colour and alpha tweens also tint the object's children
  bool replace = false;                    // stop running tweens of the same kind on the object first
  std::string onComplete{};                // operation sent to onCompleteTarget's components at the end
  GameObject* onCompleteTarget = nullptr;  // null: the tweened object
  std::function<void()> onCompleteCall{};  // runs after the onComplete message
};

// Scene data names curves and loops by name ("easeInOutSine", "pingPong"); anything else
// stops the load.
template <>
struct Codec<EaseType> {
  static void Read(const json& j, EaseType& v, ReadContext&);
  static json Write(EaseType v) { return std::string(EaseName(v)); }
};
template <>
struct Codec<LoopType> {
  static void Read(const json& j, LoopType& v, ReadContext&);
  static json Write(LoopType v);
};

}  // namespace engine

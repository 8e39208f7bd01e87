#pragma once
// Runs every tween of a world in the tween phase of the frame (see World.h). Each frame a
// tween first uses up its delay, then reads its start values and advances its normalised
// time by frame seconds / time, scaled or real seconds as it asks. "loop" starts over from
// the start value, "pingPong" runs forward then back, `time` seconds each way; neither ends
// on its own. A tween that ends writes its exact end value, then sends its onComplete
// message and runs its callback, once.
//
// Tweens hold their object weakly: one whose object is freed is dropped silently, without
// completing. Tweens on inactive objects keep running, so a hidden panel still finishes.
// A tween added while the tweens run (a completion starting the next one) first moves in
// the next frame, so a chain takes exactly the sum of its times.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/System.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class GameObject;

class TweenSystem : public System {
 public:
  // With options.replace, running tweens of the track's kind on the object stop first.
  void Add(GameObject& object, std::unique_ptr<TweenTrack> track, TweenOptions options);
  // Stops the object's tweens (and its children's) without completing them; how many stopped.
  int Stop(const GameObject& object, bool includeChildren = false);
  int Count(const GameObject& object) const;
  size_t size() const;  // running tweens on every object

  void OnAnimate(World& world) override;

  // A tween with no time to run in: reads the start, writes the end and completes at once.
  static void RunAtOnce(GameObject& object, TweenTrack& track, const TweenOptions& options);

 private:
  struct Running {
    Ref<GameObject> object;
    std::unique_ptr<TweenTrack> track;
    float time;
    float delay;
    EaseType ease;
    LoopType loop;
    bool ignoreTimeScale;
    std::string onComplete;
    Ref<GameObject> onCompleteTarget;
    std::function<void()> onCompleteCall;

    void Clear();  // as new, letting go of the track, the object and the completion

    double waited = 0;   // delay seconds used up
    double elapsed = 0;  // seconds into the current run or leg
    bool begun = false;
    bool backwards = false;  // on the return leg of a pingPong
    bool stopped = false;
  };

  // Moves one tween on by dt seconds; true once it has written its end value.
  static bool Advance(Running& r, GameObject& object, double dt);
  static void Complete(GameObject* target, const std::string& operation, const std::function<void()>& call);

  std::vector<std::unique_ptr<Running>> tweens_;
  std::vector<std::unique_ptr<Running>> spare_;  // ended entries, cleared, for the next tweens
};

}  // namespace engine

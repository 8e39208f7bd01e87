#pragma once
// The clock one world runs on. Game time is scaled by timeScale; with a scale of 0 game
// time, physics steps, delayed calls, routines and scaled tweens all stand still, while
// unscaled time (input scripts, the loading bar's real seconds, unscaled tweens) runs on.
#include <cstdint>

namespace engine {

struct Time {
  double time = 0;              // game time of the current frame, seconds
  float deltaTime = 0;          // game seconds this frame covers (frame time × time scale)
  double unscaledTime = 0;      // real seconds since the world started
  float unscaledDeltaTime = 0;  // real seconds this frame covers
  float timeScale = 1;
  double sceneLoadTime = 0;      // game time when the current scene was loaded
  std::int64_t frameCount = 0;   // 1 during the first frame
  float fixedDeltaTime = 0.02f;  // physics step in game seconds
  double fixedTime = 0;          // game time of the last physics step
  bool inPhysicsStep = false;

  double timeSinceSceneLoad() const { return time - sceneLoadTime; }
  // Inside a physics step the step length, elsewhere the frame's.
  float delta() const { return inPhysicsStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine

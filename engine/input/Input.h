#pragma once
// Input state for one frame. Real devices (SDL) and scripted input both queue events here;
// the world moves the queue into the frame's state at the start of each frame, so both
// reach the game through the same path.
//
// Pointers are fingers (the mouse's left button is finger 0) in screen pixels with the
// origin at the top left. Keys are named as on the keyboard ("Escape", "1", "W", "Left",
// "F11"); names compare without regard to case.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Press, Move, Release } kind;
  int finger = 0;
  Vec2 position{0};
};

class Input {
 public:
  void QueuePointer(const PointerEvent& e) { queuedPointers_.push_back(e); }
  void QueueKey(std::string_view key, bool down);

  // Starts a frame: the queued events become this frame's events and state.
  void BeginFrame();

  // Held this frame; went down this frame; went up this frame.
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;

  const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
  std::optional<Vec2> PointerPosition(int finger) const;  // while the finger is down
  const std::map<int, Vec2>& heldPointers() const { return held_; }

  static std::string Normalize(std::string_view key);

 private:
  std::vector<PointerEvent> queuedPointers_;
  std::vector<std::pair<std::string, bool>> queuedKeys_;
  std::vector<PointerEvent> pointers_;
  std::map<int, Vec2> held_;
  std::set<std::string> keys_, down_, up_;
};

}  // namespace engine

#pragma once
// Input state for one frame. Real devices (SDL) and scripted input both queue events here;
// the world moves the queue into the frame's state at the start of each frame, so both
// reach the game through the same path.
//
// Pointers are fingers (the mouse's left button is finger 0) in screen pixels with the
// origin at the top left. Keys are named as on the keyboard ("Escape", "1", "W", "Left",
// "F11"); names compare without regard to case.
//
// Typing goes apart from keys: while a text field asks for text input (which opens the
// on-screen keyboard where the device has one), the characters typed arrive as UTF-8 text
// events, with erasing one character and finishing the edit (Return, the keyboard's done
// key) as events of their own.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A keyboard key by its name, normalised once when the Key is made and compared as a number
// after that; game code keeps its keys as constants (`const Key kPause{"Escape"}`).
class Key {
 public:
  explicit Key(std::string_view name);
  int code() const { return code_; }
  const std::string& name() const;  // lower case
  bool operator==(const Key&) const = default;

 private:
  int code_;
};

struct PointerEvent {
  enum class Kind { Press, Move, Release } kind;
  int finger = 0;
  Vec2 position{0};
};

struct TextEvent {
  enum class Kind { Insert, Erase, Done } kind;
  std::string text;  // Insert: the UTF-8 typed
};

class Input {
 public:
  void QueuePointer(const PointerEvent& e) { queuedPointers_.push_back(e); }
  void QueueKey(Key key, bool down) { queuedKeys_.emplace_back(key.code(), down); }
  void QueueKey(std::string_view key, bool down) { QueueKey(Key(key), down); }
  void QueueText(const TextEvent& e) { queuedText_.push_back(e); }

  // Starts a frame: the queued events become this frame's events and state.
  void BeginFrame();

  // Held this frame; went down this frame; went up this frame.
  bool GetKey(Key key) const { return Has(keys_, key); }
  bool GetKeyDown(Key key) const { return Has(down_, key); }
  bool GetKeyUp(Key key) const { return Has(up_, key); }
  // The same by name, for tools and tests: the name is looked up on each call.
  bool GetKey(std::string_view key) const { return GetKey(Key(key)); }
  bool GetKeyDown(std::string_view key) const { return GetKeyDown(Key(key)); }
  bool GetKeyUp(std::string_view key) const { return GetKeyUp(Key(key)); }

  const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }
  std::optional<Vec2> PointerPosition(int finger) const;  // while the finger is down
  const std::map<int, Vec2>& heldPointers() const { return held_; }
  const std::vector<TextEvent>& textEvents() const { return text_; }

  // Whether something wants typed text (a focused text field); the window follows it.
  void SetTextInputWanted(bool wanted) { textWanted_ = wanted; }
  bool textInputWanted() const { return textWanted_; }

  static std::string Normalize(std::string_view key);

 private:
  std::vector<PointerEvent> queuedPointers_;
  static bool Has(const std::vector<bool>& set, Key key) {
    return size_t(key.code()) < set.size() && set[size_t(key.code())];
  }
  static void Put(std::vector<bool>& set, int code, bool on);
  std::vector<std::pair<int, bool>> queuedKeys_;
  std::vector<PointerEvent> pointers_;
  std::vector<TextEvent> queuedText_, text_;
  bool textWanted_ = false;
  std::map<int, Vec2> held_;
  std::vector<bool> keys_, down_, up_;  // by key code
};

}  // namespace engine

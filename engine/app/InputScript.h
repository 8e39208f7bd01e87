#pragma once
// Scripted input for the runner: a JSON file {"events": [...]}, each event at `t` seconds of
// unscaled time (applied in the first frame whose time reaches it):
//
//   {"t": 1.0, "press": [x, y], "finger": 0}       also "move"; "release" with or without [x, y]
//   {"t": 1.0, "press": "GearLever", "offset": [0, -90]}   at an element's centre (+ offset)
//   {"t": 2.0, "tap": "PlayButton"}                press and release at the element's centre
//   {"t": 3.0, "key": "Escape"}                    press, release next frame
//   {"t": 3.0, "key": "1", "hold": 10.0}           held for 10 s
//   {"t": 4.0, "send": "GameManager", "op": "LevelWin"}   message by operation name;
//                                                  "type": "Component" picks by component
//   {"t": 5.0, "text": "Skipper", "erase": 2, "done": true}   typing into the focused text
//                                                  field: erase characters, type, finish
//                                                  (each part optional)
//
// Pixels, origin top left. Events reach the game through the same input queue as devices.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;

struct ScriptEvent {
  enum class Kind { Press, Move, Release, Tap, KeyDown, KeyUp, Send, Text } kind;
  double t = 0;
  int finger = 0;
  std::optional<Vec2> position;
  std::string element;  // press/move/release at this element's centre, plus position as offset
  std::string name;     // tap target, key, send target
  std::string op;       // send
  std::string type;     // send by component
  std::string arg;      // send argument (optional)
  std::string text;     // text: typed after erasing
  int erase = 0;        // text: characters erased first
  bool done = false;    // text: the edit is finished
};

class InputScript {
 public:
  // Throws std::runtime_error with a message naming the file and the event.
  static InputScript Load(const std::string& file);
  static InputScript Parse(const std::string& text, const std::string& file);

  // Queues every event due by `now` (unscaled seconds) into the world's input.
  void Deliver(World& world, double now);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;  // sorted by t, stable
  size_t next_ = 0;
  std::vector<std::pair<int, Vec2>> lastPosition_;
};

}  // namespace engine

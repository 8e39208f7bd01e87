#pragma once
// The game's window and its input devices. One of two backends is built in, chosen at build
// time: SDL2 with an OpenGL 3.3 core context on the desktop (engine/platform/sdl), or a page's
// canvas with a WebGL2 context in the browser build (engine/platform/web). The shaders keep
// to what OpenGL ES 3.0 accepts, so both draw the same pictures.
//
// Device events become input events on the world's queue: the mouse's left button is finger
// 0, touch fingers get the lowest free finger numbers, keys go by their keyboard names
// ("Escape", "A", "1", "Left", "Space", "Return", "F11"). Positions are in drawable pixels,
// origin top left. F11 toggles fullscreen.
#include <memory>
#include <string>

#include "engine/input/Input.h"

namespace engine {

class Window {
 public:
  Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // False (with the reason in `error`) when no window can be had. In the browser the page's
  // canvas is the window and `width` x `height` is ignored: it follows the page.
  bool Open(const std::string& title, int width, int height, std::string& error);
  // Feeds this frame's device events into `input`; false once the player closed the window.
  bool PumpEvents(Input& input);
  // Shows the drawn frame. Returns the seconds it waited out the target frame rate's beat
  // first (0 with vertical sync or no target), which is no cost of the frame itself.
  double Present();
  int drawableWidth() const;
  int drawableHeight() const;
  void ToggleFullscreen();
  // Writes the last drawn frame as a PNG. False when it could not be written.
  bool SaveScreenshot(const std::string& file) const;

  struct Backend;

 private:
  std::unique_ptr<Backend> backend_;
};

// Picks out which finger number a device's touch point plays as: the lowest number no other
// finger holds (and not 0 while the mouse's button is down). Both backends share it.
class FingerNumbers {
 public:
  // The number of a touch point; a new point gets one only when it is pressed (else -1).
  int For(long long touchId, bool press, bool mouseDown);
  void Release(long long touchId);
  void Clear() { fingers_.clear(); }

 private:
  std::vector<std::pair<long long, int>> fingers_;
};

}  // namespace engine

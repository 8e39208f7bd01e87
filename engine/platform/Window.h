#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (the shaders stay within what
// OpenGL ES 3.0 accepts, for the later phone-browser build). Device events become input
// events on the world's queue: the mouse's left button is finger 0, touch fingers get the
// lowest free finger numbers, keys go by their keyboard names. F11 toggles fullscreen.
#include <map>
#include <optional>
#include <string>

#include "engine/input/Input.h"

struct SDL_Window;

namespace engine {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  ~Window();

  // False (with the reason in `error`) when no window can be had.
  bool Open(const std::string& title, int width, int height, std::string& error);
  // Feeds this frame's device events into `input`; false once the player closed the window.
  bool PumpEvents(Input& input);
  void Present();
  int drawableWidth() const;
  int drawableHeight() const;
  void ToggleFullscreen();
  // Writes the last drawn frame as a PNG. False when it could not be written.
  bool SaveScreenshot(const std::string& file) const;

 private:
  int FingerFor(long long sdlFinger, bool press);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool mouseDown_ = false;
  std::map<long long, int> fingers_;
};

}  // namespace engine

#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = SDL_GetError();
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  LOG_INFO("window", "OpenGL %s on %s", (const char*)glGetString(GL_VERSION), (const char*)glGetString(GL_RENDERER));
  return true;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int Window::FingerFor(long long sdlFinger, bool press) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!press) return -1;
  // Lowest number not held by another finger or by the mouse.
  for (int n = 0;; ++n) {
    bool used = (n == 0 && mouseDown_);
    for (auto& [id, f] : fingers_) used = used || f == n;
    if (!used) return fingers_[sdlFinger] = n;
  }
}

bool Window::PumpEvents(Input& input) {
  // Mouse positions are in window points; the game works in drawable pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  float sx = float(drawableWidth()) / float(ww), sy = float(drawableHeight()) / float(wh);
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.QueuePointer({mouseDown_ ? PointerEvent::Kind::Press : PointerEvent::Kind::Release,
                            0,
                            {float(e.button.x) * sx, float(e.button.y) * sy}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        input.QueuePointer({PointerEvent::Kind::Move, 0, {float(e.motion.x) * sx, float(e.motion.y) * sy}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int finger = FingerFor((long long)e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (finger < 0) break;
        Vec2 at{e.tfinger.x * float(drawableWidth()), e.tfinger.y * float(drawableHeight())};
        auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Press
                    : e.type == SDL_FINGERUP ? PointerEvent::Kind::Release
                                             : PointerEvent::Kind::Move;
        input.QueuePointer({kind, finger, at});
        if (kind == PointerEvent::Kind::Release) fingers_.erase((long long)e.tfinger.fingerId);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        input.QueueKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      default:
        break;
    }
  }
  return open;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::SaveScreenshot(const std::string& file) const {
  int w = drawableWidth(), h = drawableHeight();
  std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL rows run bottom to top; PNG rows top to bottom.
  stbi_flip_vertically_on_write(1);
  bool ok = stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
  if (!ok) LOG_ERROR("window", "cannot write screenshot %s", file.c_str());
  return ok;
}

}  // namespace engine

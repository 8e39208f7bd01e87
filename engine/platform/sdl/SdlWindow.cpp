// The desktop window: SDL2 with an OpenGL 3.3 core context.
#include <SDL.h>
#include "engine/core/Log.h"
#include "engine/platform/FrameRate.h"
#include "engine/platform/Gl.h"
#include "engine/platform/Window.h"

namespace engine {

// What outlives a single call: `mouseDown` is set by button events in PumpEvents and then decides
// whether motion is passed on and whether a touch may take finger 0, while `vSync` and `nextFrame`
// carry Present's pacing from one frame to the next.
struct Window::Backend {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool mouseDown = false;
  FingerNumbers fingers;
  bool vSync = true;     // what the context was last told
  Uint64 nextFrame = 0;  // when a paced frame may be shown, in performance-counter ticks
};

Window::Window() : backend_(std::make_unique<Backend>()) {}

// The context goes before the window it draws to. A non-null window also means the video subsystem
// is still held: when Open cannot create one it gives the subsystem back itself, so nothing is
// released twice here.
Window::~Window() {
  if (backend_->context) SDL_GL_DeleteContext(backend_->context);
  if (backend_->window) SDL_DestroyWindow(backend_->window);
  if (backend_->window || backend_->context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
  // The reverse direction too: a click made into a touch as well would play as a second finger
  // beside finger 0.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Backend& b = *backend_;
  b.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b.window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  b.context = SDL_GL_CreateContext(b.window);
  // The window stays in `backend_` here, and the destructor frees it together with the video
  // subsystem.
  if (!b.context) {
    error = SDL_GetError();
    return false;
  }
  // Agrees with the initial `vSync` of true, so Present touches the interval only once the setting
  // differs.
  SDL_GL_SetSwapInterval(1);
  LOG_INFO("window", "OpenGL %s on %s", (const char*)glGetString(GL_VERSION), (const char*)glGetString(GL_RENDERER));
  return true;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(backend_->window, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(backend_->window, &w, &h);
  return h;
}

void Window::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(backend_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(backend_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::PumpEvents(Input& input) {
  Backend& b = *backend_;
  // Mouse positions are in window points; the game works in drawable pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(b.window, &ww, &wh);
  // A window 800 points wide with 1600 drawable pixels gives sx = 2, so a click at x = 100 is
  // queued at 200.
  float sx = float(drawableWidth()) / float(ww), sy = float(drawableHeight()) / float(wh);
  // Text input (and the on-screen keyboard, where there is one) only while a field wants it.
  if (input.textInputWanted() != bool(SDL_IsTextInputActive())) {
    if (input.textInputWanted())
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop still drains the queue after a quit, so events behind it reach `input` as well.
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        b.mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
        input.QueuePointer({b.mouseDown ? PointerEvent::Kind::Press : PointerEvent::Kind::Release,
                            0,
                            {float(e.button.x) * sx, float(e.button.y) * sy}});
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only as a drag; with the button up nothing is queued.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !b.mouseDown) break;
        input.QueuePointer({PointerEvent::Kind::Move, 0, {float(e.motion.x) * sx, float(e.motion.y) * sy}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        auto id = (long long)e.tfinger.fingerId;
        int finger = b.fingers.For(id, e.type == SDL_FINGERDOWN, b.mouseDown);
        // A motion or release whose press was never numbered is dropped.
        if (finger < 0) break;
        // SDL gives touch positions as fractions of the window, so they scale by the drawable size
        // and not by sx and sy: 0.5 across 1600 pixels is 800.
        Vec2 at{e.tfinger.x * float(drawableWidth()), e.tfinger.y * float(drawableHeight())};
        auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Press
                    : e.type == SDL_FINGERUP ? PointerEvent::Kind::Release
                                             : PointerEvent::Kind::Move;
        input.QueuePointer({kind, finger, at});
        // Only after the release is queued under its number may the next touch take that number.
        if (kind == PointerEvent::Kind::Release) b.fingers.Release(id);
        break;
      }
      case SDL_TEXTINPUT:
        if (input.textInputWanted()) input.QueueText({TextEvent::Kind::Insert, e.text.text});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Handled before the repeat check below, so holding backspace keeps erasing while key
        // events are queued once per press.
        if (e.type == SDL_KEYDOWN && input.textInputWanted()) {
          SDL_Keycode k = e.key.keysym.sym;
          if (k == SDLK_BACKSPACE) input.QueueText({TextEvent::Kind::Erase, {}});
          if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_AC_BACK) input.QueueText({TextEvent::Kind::Done, {}});
        }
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

double Window::Present() {
  Backend& b = *backend_;
  double waited = 0;
  if (FrameRate::vSync != b.vSync) {
    b.vSync = FrameRate::vSync;
    SDL_GL_SetSwapInterval(b.vSync ? 1 : 0);
  }
  if (!b.vSync && FrameRate::targetFrameRate > 0) {
    // Wait out the rest of this frame's share of a second, then keep to the beat.
    const Uint64 perFrame = SDL_GetPerformanceFrequency() / Uint64(FrameRate::targetFrameRate);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (b.nextFrame > now) {
      // Multiplying before dividing keeps the milliseconds: at 10,000,000 ticks a second, 50,000
      // ticks left make a 5 ms delay.
      SDL_Delay(Uint32((b.nextFrame - now) * 1000 / SDL_GetPerformanceFrequency()));
      // Measured, not assumed, because SDL_Delay may sleep longer than asked.
      waited = double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency());
      // Stepping from the planned time and not from now keeps rounding and oversleep from adding
      // up over frames.
      b.nextFrame += perFrame;
    } else {
      // The first frame, or one that came late, shows at once and starts a new beat, so no burst
      // of short frames follows to catch up.
      b.nextFrame = now + perFrame;
    }
  }
  SDL_GL_SwapWindow(b.window);
  return waited;
}

}  // namespace engine

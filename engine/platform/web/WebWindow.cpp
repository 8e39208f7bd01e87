// The browser window: the page's canvas "#canvas" with a WebGL2 context. Input arrives in
// the page's event handlers between frames and waits here until the next frame pumps it.
//
// Typed text comes from the page: while a text field wants it, the window tells the page
// (Module.setTextInput), which focuses a hidden input so a phone opens its keyboard, and
// hands what is typed there back through engine_text_event.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Gl.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
// A 3x phone screen drawn at full density costs nine times the pixels of its CSS size for
// little visible gain on a moving scene; two drawing pixels per CSS pixel stay sharp.
constexpr double kMaxRenderScale = 2.0;

// The keyboard names the game uses (as on the desktop) for the browser's key values.
std::string KeyName(const EmscriptenKeyboardEvent& e) {
  std::string key = e.key;
  static const std::pair<const char*, const char*> kNames[] = {
      {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"}, {"ArrowDown", "Down"},
      {" ", "Space"},        {"Enter", "Return"},     {"Esc", "Escape"},
  };
  for (auto [browser, ours] : kNames)
    if (key == browser) return ours;
  if (key.size() == 1) return std::string(1, char(std::toupper((unsigned char)key[0])));
  return key;
}

// Text events from the page, kept until the next frame pumps them.
std::vector<TextEvent> pageText;

// Tells the page whether to hold the focus in its text input.
void TellPageTextWanted(bool wanted) {
  EM_ASM(
      {
        if (Module.setTextInput) Module.setTextInput(!!$0);
      },
      wanted);
}

}  // namespace

struct Window::Backend {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::vector<PointerEvent> pointers;
  std::vector<std::pair<std::string, bool>> keys;
  FingerNumbers fingers;
  bool mouseDown = false;
  bool textWanted = false;    // what the page was last told
  int width = 1, height = 1;  // drawing buffer
  double scale = 1;           // drawing pixels per CSS pixel

  // Follows the canvas's size on the page (rotation, address bar, full screen).
  void FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    scale = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxRenderScale);
    int w = std::max(1, int(std::lround(cssWidth * scale))), h = std::max(1, int(std::lround(cssHeight * scale)));
    if (w == width && h == height) return;
    width = w, height = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
  }

  Vec2 At(long cssX, long cssY) const { return {float(double(cssX) * scale), float(double(cssY) * scale)}; }

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& b = *static_cast<Backend*>(self);
    auto kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerEvent::Kind::Press
                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerEvent::Kind::Move
                                                     : PointerEvent::Kind::Release;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      int finger = b.fingers.For(t.identifier, kind == PointerEvent::Kind::Press, b.mouseDown);
      if (finger < 0) continue;
      b.pointers.push_back({kind, finger, b.At(t.targetX, t.targetY)});
      if (kind == PointerEvent::Kind::Release) b.fingers.Release(t.identifier);
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& b = *static_cast<Backend*>(self);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      if (b.mouseDown) b.pointers.push_back({PointerEvent::Kind::Move, 0, b.At(e->targetX, e->targetY)});
      return EM_FALSE;
    }
    bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down == b.mouseDown) return EM_TRUE;  // a release outside the canvas came back in
    b.mouseDown = down;
    b.pointers.push_back(
        {down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release, 0, b.At(e->targetX, e->targetY)});
    return EM_TRUE;
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& b = *static_cast<Backend*>(self);
    if (e->repeat || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // leave the browser's shortcuts alone
    std::string name = KeyName(*e);
    b.keys.emplace_back(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // While the page's text input has the focus, every key must reach it (a space, the arrows).
    if (b.textWanted) return EM_FALSE;
    // Arrows and space would scroll the page; everything else the browser may see too.
    return name == "Left" || name == "Right" || name == "Up" || name == "Down" || name == "Space";
  }
};

Window::Window() : backend_(std::make_unique<Backend>()) {}

Window::~Window() {
  Backend* b = backend_.get();
  emscripten_set_touchstart_callback(kCanvas, b, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, b, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(kCanvas, b, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, b, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, b, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, b, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(kCanvas, b, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, b, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, b, EM_TRUE, nullptr);
  if (b->textWanted) TellPageTextWanted(false);
  if (b->context) emscripten_webgl_destroy_context(b->context);
}

bool Window::Open(const std::string& title, int, int, std::string& error) {
  Backend& b = *backend_;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;  // the page never shows through the game
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  b.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (b.context <= 0) {
    error = "this browser offers no WebGL2";
    b.context = 0;
    return false;
  }
  emscripten_webgl_make_context_current(b.context);
  emscripten_set_window_title(title.c_str());
  b.FitCanvas();

  Backend* self = &b;
  emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, Backend::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, Backend::OnTouch);
  emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, Backend::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, Backend::OnTouch);
  emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, Backend::OnMouse);
  emscripten_set_mousemove_callback(kCanvas, self, EM_TRUE, Backend::OnMouse);
  // A button let go outside the canvas still ends the drag.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Backend::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Backend::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Backend::OnKey);
  LOG_INFO("window", "%s on %s, %dx%d drawing pixels", (const char*)glGetString(GL_VERSION),
           (const char*)glGetString(GL_RENDERER), b.width, b.height);
  return true;
}

bool Window::PumpEvents(Input& input) {
  Backend& b = *backend_;
  b.FitCanvas();
  for (const PointerEvent& e : b.pointers) input.QueuePointer(e);
  for (auto& [key, down] : b.keys) input.QueueKey(key, down);
  b.pointers.clear();
  b.keys.clear();
  // As on the desktop, text counts only while a field wants it.
  if (input.textInputWanted())
    for (TextEvent& e : pageText) input.QueueText(std::move(e));
  pageText.clear();
  if (input.textInputWanted() != b.textWanted) {
    b.textWanted = input.textInputWanted();
    TellPageTextWanted(b.textWanted);
  }
  return true;  // a page is closed with its tab, never by the game
}

// The browser shows the frame when the frame callback returns.
double Window::Present() { return 0; }

int Window::drawableWidth() const { return backend_->width; }
int Window::drawableHeight() const { return backend_->height; }

// Only the page may ask for full screen (inside a tap); it offers it on the first one.
void Window::ToggleFullscreen() {
  EM_ASM({
    if (Module.toggleFullscreen) Module.toggleFullscreen();
  });
}

}  // namespace engine

// Called by the page's text input: 0 inserts the UTF-8 text, 1 erases one character, 2
// finishes the edit.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_text_event(int kind, const char* text) {
  using Kind = engine::TextEvent::Kind;
  if (kind < 0 || kind > 2) return;
  engine::pageText.push_back({kind == 0   ? Kind::Insert
                              : kind == 1 ? Kind::Erase
                                          : Kind::Done,
                              kind == 0 && text ? std::string(text) : std::string()});
}

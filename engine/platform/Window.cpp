#include "engine/platform/Window.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Gl.h"

namespace engine {

int FingerNumbers::For(long long touchId, bool press, bool mouseDown) {
  for (auto& [id, n] : fingers_)
    if (id == touchId) return n;
  // An unknown touch that is not a press gets no number, so a stray move or lift cannot claim one.
  if (!press) return -1;
  for (int n = 0;; ++n) {
    // Number 0 counts as taken while the mouse is down. With 0 and 2 in use, the next press gets
    // 1.
    bool used = n == 0 && mouseDown;
    for (auto& [id, f] : fingers_) used = used || f == n;
    if (used) continue;
    fingers_.emplace_back(touchId, n);
    return n;
  }
}

void FingerNumbers::Release(long long touchId) {
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.first == touchId; }),
                 fingers_.end());
}

bool Window::SaveScreenshot(const std::string& file) const {
  int w = drawableWidth(), h = drawableHeight();
  std::vector<unsigned char> pixels(size_t(w) * size_t(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL rows run bottom to top; PNG rows top to bottom. The flip is a setting of the whole
  // process, so it is put back for any other picture written later.
  stbi_flip_vertically_on_write(1);
  bool ok = stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
  stbi_flip_vertically_on_write(0);
  if (!ok) LOG_ERROR("window", "cannot write screenshot %s", file.c_str());
  return ok;
}

}  // namespace engine

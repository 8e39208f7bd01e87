#pragma once
// The immediate-mode GUI pass. The world runs two passes a frame, layout then repaint, so
// code that counts per pass counts exactly twice a frame. Labels drawn in the repaint pass
// are kept for the renderer (and for tests to read).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin top left
};

struct GuiStyle {
  Color color{1, 1, 1, 1};
  int fontSize = 16;
};

struct GuiLabel {
  GuiRect rect;
  std::string text;
  GuiStyle style;
};

class GuiPass {
 public:
  enum class Kind { Layout, Repaint };
  explicit GuiPass(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }
  void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = {}) {
    if (kind_ == Kind::Repaint) labels_.push_back({rect, std::string(text), style});
  }
  const std::vector<GuiLabel>& labels() const { return labels_; }

 private:
  Kind kind_;
  std::vector<GuiLabel> labels_;
};

}  // namespace engine

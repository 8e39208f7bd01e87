#pragma once
// The user interface as a list of screen quads, built on the CPU in draw order: panels
// (rounded, round or sharp rectangles with a fill cut), pictures from the picture atlas,
// soft shadows and text glyphs, all for one shader and one draw call. Everything is placed
// through the element's own-space-to-screen mapping, so rotated and scaled elements come out
// turned.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/Image.h"

namespace engine {

class FontAtlas;
class GameObject;
class PictureAtlas;
class World;
struct ElementLayout;
struct Screen;

enum class UiShape { Panel = 0, Glyph = 1, Shadow = 3, GlyphShadow = 4, Picture = 5 };

struct UiVertex {
  Vec2 position{0};  // screen pixels, origin top left
  Vec2 uv{0};        // 0..1 across a shape; atlas coordinates for glyphs
  Color color{1};
  Vec2 size{0};   // the quad's size in screen pixels
  Vec4 shape{0};  // kind, corner radius (pixels), fill method, fill amount
  Vec4 extra{0};  // fill origin, clockwise, blur (pixels), unused
  Vec4 atlas{0};  // pictures: the picture's top-left and bottom-right in the picture atlas
};

class UiGeometry {
 public:
  static constexpr float kCornerRadius = 12;  // canvas units, for plain panels

  // Without a picture atlas, images naming pictures are drawn as plain panels.
  explicit UiGeometry(const FontAtlas* font, PictureAtlas* pictures = nullptr) : font_(font), pictures_(pictures) {}

  // Also lets go of the layouts of texts the last build did not draw.
  void Clear();
  // Every shown canvas element, then the immediate-mode labels.
  void AddWorld(const World& world);

  struct PanelStyle {
    UiShape shape = UiShape::Panel;
    float radius = 0;  // pixels
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool clockwise = true;
    float blur = 0;  // pixels, for shadows
    Vec4 atlas{0};   // pictures: their place in the picture atlas
  };
  // A rectangle given in an element's own space (y up) and its mapping to the screen.
  void AddQuad(const glm::mat3& toScreen, Vec2 min, Vec2 max, const Color& color, const PanelStyle& style);
  // `owner` (a Text or label, or null) keeps the glyphs laid out from one build to the next:
  // they are laid out again only when its text, size or box changes.
  void AddText(const void* owner, const glm::mat3& toScreen, Vec2 min, Vec2 max, std::string_view text, float fontSize,
               const Color& color, int alignment, bool top);
  void AddLabel(const GuiLabel& label);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  size_t quadCount() const { return vertices_.size() / 6; }
  // An opaque, unturned panel covers the whole screen, hiding whatever is drawn under the
  // interface.
  bool coversScreen() const { return coversScreen_; }

 private:
  void AddImage(const GameObject& object, const Image& image, const ElementLayout& layout, const Screen& screen);
  const FontAtlas* font_;
  PictureAtlas* pictures_;
  std::vector<UiVertex> vertices_;
  bool coversScreen_ = false;
  struct LaidOut {
    std::string text;
    float fontSize = 0;
    FontAtlas::Box box;
    std::vector<GlyphQuad> glyphs;
    bool valid = false;  // glyphs were laid out from the rest
    bool used = false;   // by the build under way
  };
  const std::vector<GlyphQuad>& Glyphs(const void* owner, std::string_view text, float fontSize,
                                       const FontAtlas::Box& box);
  std::unordered_map<const void*, LaidOut> laidOut_;
  std::vector<GlyphQuad> unowned_;
};

}  // namespace engine

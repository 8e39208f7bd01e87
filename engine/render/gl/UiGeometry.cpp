/*
 * Turns canvas elements and immediate-mode labels into a flat list of screen-space triangles for a
 * single draw call. AddWorld walks the elements, AddImage and AddText choose shapes and colours,
 * and their corners go through the element's matrix into vertices_. List order is draw order, so
 * shadows are added before what casts them. Clear has to run between builds: it empties the list,
 * resets the full-screen flag and ages the glyph layouts kept for each owner.
 */
#include "engine/render/gl/UiGeometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/PictureAtlas.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The third component of 1 lets the matrix's translation apply.
Vec2 Map(const glm::mat3& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1)); }

// Screen pixels per own-space unit along each axis.
Vec2 PixelScale(const glm::mat3& m) { return {glm::length(Vec2(m[0])), glm::length(Vec2(m[1]))}; }

// The weights add up to 1, so white gives 1 and black 0.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The largest square centred in a rectangle.
void SquareFit(Vec2& min, Vec2& max) {
  Vec2 centre = (min + max) * 0.5f;
  float half = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  min = centre - Vec2(half);
  max = centre + Vec2(half);
}

}  // namespace

void UiGeometry::AddQuad(const glm::mat3& toScreen, Vec2 min, Vec2 max, const Color& color, const PanelStyle& style) {
  if (color.a <= 0.0f) return;
  Vec2 scale = PixelScale(toScreen);
  // The shader measures edges, corners and blur in pixels, so it gets the size after scaling.
  // Quads under half a pixel on either side are dropped.
  Vec2 size = (max - min) * scale;
  if (size.x < 0.5f || size.y < 0.5f) return;
  Vec4 shape(float(style.shape), style.radius, float(style.fill), style.fillAmount);
  Vec4 extra(float(style.fillOrigin), style.clockwise ? 1.0f : 0.0f, style.blur, 0);
  // Bottom-left, top-left, top-right, bottom-right in own space; uv follows.
  const Vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Two triangles sharing the min-max diagonal. quadCount relies on there being six vertices to a
  // quad.
  for (int i : {0, 1, 2, 0, 2, 3})
    vertices_.push_back({Map(toScreen, corners[i]), uvs[i], color, size, shape, extra, style.atlas});
}

void UiGeometry::Clear() {
  vertices_.clear();
  coversScreen_ = false;
  // The flags still describe the build just finished, so they are read before being reset. A
  // layout therefore survives the Clear after its last use and goes at the following one.
  std::erase_if(laidOut_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [owner, laidOut] : laidOut_) laidOut.used = false;
}

const std::vector<GlyphQuad>& UiGeometry::Glyphs(const void* owner, std::string_view text, float fontSize,
                                                 const FontAtlas::Box& box) {
  // The result without an owner lives in one shared vector and holds only until the next such
  // call.
  if (!owner) return unowned_ = font_->Layout(text, fontSize, box);
  LaidOut& l = laidOut_[owner];
  l.used = true;
  // The owner is just an address, so the contents are compared too: another object at the same
  // address, or changed text, gets a new layout.
  const bool same = l.valid && l.text == text && l.fontSize == fontSize && l.box.min == box.min &&
                    l.box.max == box.max && l.box.alignment == box.alignment && l.box.vertical == box.vertical &&
                    l.box.wrap == box.wrap;
  if (!same) {
    l.text.assign(text);
    l.fontSize = fontSize;
    l.box = box;
    l.glyphs = font_->Layout(text, fontSize, box);
    l.valid = true;
  }
  return l.glyphs;
}

void UiGeometry::AddText(const void* owner, const glm::mat3& toScreen, Vec2 min, Vec2 max, std::string_view text,
                         float fontSize, const Color& color, int alignment, bool top) {
  // Glyphs uses font_ unchecked, so a missing font has to stop here.
  if (!font_ || text.empty() || color.a <= 0.0f || fontSize <= 0) return;
  FontAtlas::Box box{min, max, alignment, top ? FontAtlas::Vertical::Top : FontAtlas::Vertical::Middle, true};
  const std::vector<GlyphQuad>& glyphs = Glyphs(owner, text, fontSize, box);
  Vec2 scale = PixelScale(toScreen);
  // Adds the whole text once, shifted by an offset in own space, so the shadow turns with its
  // element. At font size 20 the shadow lies 1 unit right and 1.2 down.
  auto emit = [&](Vec2 offset, const Color& c, UiShape kind) {
    Vec4 shape(float(kind), 0, 0, 1);
    for (const GlyphQuad& g : glyphs) {
      Vec2 lo = g.lo + offset, hi = g.hi + offset;
      Vec2 size = (hi - lo) * scale;
      const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
      const Vec2 uvs[4] = {g.uvLo, {g.uvLo.x, g.uvHi.y}, g.uvHi, {g.uvHi.x, g.uvLo.y}};
      for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({Map(toScreen, corners[i]), uvs[i], c, size, shape, Vec4(0), Vec4(0)});
    }
  };
  // Light text gets a soft dark shadow so it reads over a bright sea or sky.
  if (Luminance(color) > 0.55f)
    emit(Vec2(0.05f, -0.06f) * fontSize, Color(0.02f, 0.06f, 0.12f, 0.45f * color.a), UiShape::GlyphShadow);
  emit(Vec2(0), color, UiShape::Glyph);
}

void UiGeometry::AddImage(const GameObject& object, const Image& image, const ElementLayout& layout,
                          const Screen& screen) {
  Color color = image.color;
  if (const Button* b = object.GetComponent<Button>()) {
    if (!b->interactable)
      color = Color(Vec3(color) * 0.78f, color.a * 0.5f);
    else if (b->pressed())
      color = Color(Vec3(color) * 0.8f, color.a);
  }
  // Only the x scale is used, for corner radius and blur alike.
  float pixelsPerUnit = PixelScale(layout.toScreen).x;
  Vec2 min = layout.min, max = layout.max;
  const std::string& sprite = image.sprite;
  std::optional<PictureAtlas::Entry> picture;
  // Without an entry the image falls through to the plain panel below.
  if (pictures_ && !sprite.empty() && !IsShapeSprite(sprite)) picture = pictures_->Find(sprite);
  PanelStyle style;
  style.fill = image.fillMethod;
  style.fillAmount = Clamp01(image.fillAmount);
  style.fillOrigin = image.FillOriginIndex();
  style.clockwise = image.fillClockwise;
  if (SameLetters(sprite, "circle")) {
    if (image.preserveAspect) SquareFit(min, max);
    style.radius = 1e6f;  // the shader caps it at half the short side
  } else if (SameLetters(sprite, "square")) {
    style.radius = 0;
  } else if (picture) {
    style.shape = UiShape::Picture;
    style.atlas = Vec4(picture->uvMin, picture->uvMax);
    if (image.preserveAspect && picture->width > 0 && picture->height > 0) {
      // The largest rectangle of the picture's shape centred in the element.
      Vec2 size = max - min, centre = (min + max) * 0.5f;
      float aspect = float(picture->width) / float(picture->height);
      // For a 200x100 element, a square picture gets 100x100 and one four times as wide as tall
      // gets 200x50.
      Vec2 fit = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
      min = centre - fit * 0.5f;
      max = centre + fit * 0.5f;
    }
  } else {
    // A backdrop covering the whole screen keeps square corners.
    PixelRect b = layout.Bounds();
    bool fullScreen = b.x <= 0.5f && b.y <= 0.5f && b.x + b.width >= float(screen.width) - 0.5f &&
                      b.y + b.height >= float(screen.height) - 0.5f;
    style.radius = fullScreen ? 0 : kCornerRadius * pixelsPerUnit;
  }
  // Circles fail this by their huge radius, and pictures by their shape. Claiming cover wrongly
  // would hide visible things, so doubtful cases stay false.
  if (style.shape == UiShape::Panel && style.radius == 0 && color.a >= 1 &&
      (style.fill == FillMethod::None || style.fillAmount >= 1)) {
    // Sharp, opaque and uncut: it hides what is under it where it lies unturned over the screen.
    const glm::mat3& m = layout.toScreen;
    Vec2 a = Map(m, min), b = Map(m, max);
    // The mapping may flip y, so the mapped corners are sorted again before the comparison.
    Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    if (m[0].y == 0 && m[1].x == 0 && lo.x <= 0.5f && lo.y <= 0.5f && hi.x >= float(screen.width) - 0.5f &&
        hi.y >= float(screen.height) - 0.5f)
      coversScreen_ = true;
  }
  // Buttons sit on a soft shadow; pictures bring their own edges.
  if (object.GetComponent<Button>() && style.shape == UiShape::Panel && color.a > 0.05f) {
    PanelStyle shadow = style;
    shadow.shape = UiShape::Shadow;
    float blur = 10;
    shadow.blur = blur * pixelsPerUnit;
    Vec2 drop(0, -6);
    // The quad grows by the blur on each side and the shader takes the same amount off again. At
    // scale 1 a 100x40 panel gets a 120x60 quad whose inner box is 100x40, dropped 6 units.
    AddQuad(layout.toScreen, min - Vec2(blur) + drop, max + Vec2(blur) + drop, Color(0, 0.02f, 0.05f, 0.35f * color.a),
            shadow);
  }
  AddQuad(layout.toScreen, min, max, color, style);
}

void UiGeometry::AddLabel(const GuiLabel& label) {
  const GuiRect& r = label.rect;
  // Own space y up with the origin at the label's bottom-left corner.
  glm::mat3 toScreen(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(r.x, r.y + r.height, 1));
  AddText(&label, toScreen, {0, 0}, {r.width, r.height}, label.text, float(label.style.fontSize), label.style.color, 0,
          true);
}

void UiGeometry::AddWorld(const World& world) {
  ForEachElement(world, [&](GameObject& object, const ElementLayout& layout) {
    // Images come before texts so that a caption on the same element lies over its panel.
    for (const Image* image : object.GetComponents<Image>())
      if (image->isActiveAndEnabled()) AddImage(object, *image, layout, world.screen);
    for (const Text* text : object.GetComponents<Text>())
      if (text->isActiveAndEnabled())
        AddText(text, layout.toScreen, layout.min, layout.max, text->text, float(text->fontSize), text->color,
                int(text->alignment), false);
  });
  for (const GuiLabel& label : world.guiLabels) AddLabel(label);
}

}  // namespace engine

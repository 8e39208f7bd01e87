// The user interface as quads: placement through rotated layouts, the looks picked from
// sprite names and button state, text inside its element and labels.
#include "engine/render/gl/UiGeometry.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/gl/FontAtlas.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Checks the quads that UiGeometry builds from a world's interface by reading their vertices, not
// drawn pixels. The fixture holds a 1920 x 1080 world with one canvas; a test hangs elements under
// it, calls AddWorld and reads the quads back in the order they were added. Tests that build again
// with the same UiGeometry call Clear first, so quad numbers start from 0 again. The two text
// tests are skipped when the default font does not load.
class UiGeometryTest : public ::testing::Test {
 protected:
  UiGeometryTest() {
    w.screen = {1920, 1080};
    canvas = &w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }

  // Positions count from the middle of the canvas with y up, while vertices are in pixels with y
  // down: an element at {0, 300} is centred on pixel (960, 240).
  GameObject& Element(const std::string& name, Vec2 position, Vec2 size) {
    GameObject& o = w.CreateObject(name, canvas);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
  }

  // The quads' shapes and their first vertices, in order.
  std::vector<const UiVertex*> Quads(const UiGeometry& g) {
    // The pointers lead into g's own vertices, so they must be fetched again after g is cleared or
    // rebuilt.
    std::vector<const UiVertex*> out;
    // A quad is six vertices, so a caller can index [0] to [5] from each pointer.
    for (size_t i = 0; i < g.vertices().size(); i += 6) out.push_back(&g.vertices()[i]);
    return out;
  }

  // The kind travels as a float; adding a half before the cut to int rounds it, so 2.9999 reads as
  // 3 and not 2.
  static UiShape Kind(const UiVertex* v) { return UiShape(int(v->shape.x + 0.5f)); }

  World w;
  GameObject* canvas;
};

TEST_F(UiGeometryTest, PanelsFollowTheirLayoutIncludingItsTurn) {
  GameObject& wheel = Element("Wheel", {0, 0}, {200, 100});
  auto* image = wheel.AddComponent<Image>();
  image->sprite = "circle";
  image->preserveAspect = true;
  wheel.transform.SetLocalEulerAngles({0, 0, 90});
  // Without a font only panels can be checked, which keeps this test independent of font loading.
  UiGeometry g(nullptr);
  g.AddWorld(w);
  ASSERT_EQ(g.quadCount(), 1u);
  const UiVertex* v = &g.vertices()[0];
  EXPECT_EQ(Kind(v), UiShape::Panel);
  // Square-fitted to 100 x 100, centred on the screen; its own bottom-left corner, turned a
  // quarter anticlockwise, is now at the bottom-right.
  EXPECT_NEAR(v[0].position.x, 960 + 50, 0.01f);
  // The corner starts at (-50, -50) from the centre with y up; the quarter turn takes it to (50,
  // -50), which is pixel (1010, 590) with y down.
  EXPECT_NEAR(v[0].position.y, 540 + 50, 0.01f);
  // The uv belongs to the element's own corner and does not turn with it.
  EXPECT_EQ(v[0].uv, Vec2(0, 0));
  EXPECT_NEAR(v[0].size.x, 100, 0.01f);
  EXPECT_NEAR(v[0].size.y, 100, 0.01f);
}

TEST_F(UiGeometryTest, SpriteNamesButtonsAndFillsPickTheLook) {
  struct Case {
    const char* sprite;
    float radius;  // pixels, canvas scale 1
  };
  const Case cases[] = {
      {"", UiGeometry::kCornerRadius}, {"square", 0}, {"circle", 1e6f}, {"Fact3", UiGeometry::kCornerRadius}};
  // Creation order decides the quad numbers used below: these four panels are quads 0 to 3.
  for (const Case& c : cases) {
    GameObject& o = Element(std::string("Panel ") + c.sprite, {0, 0}, {300, 100});
    o.AddComponent<Image>()->sprite = c.sprite;
  }
  GameObject& gauge = Element("Gauge", {0, 0}, {100, 100});
  auto* fill = gauge.AddComponent<Image>();
  fill->fillMethod = FillMethod::Radial360;
  fill->fillAmount = 0.25f;
  fill->fillOrigin = FillOrigin::Top;
  fill->fillClockwise = false;
  GameObject& play = Element("Play", {0, 0}, {300, 100});
  play.AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
  Button* button = play.AddComponent<Button>();
  GameObject& backdrop = Element("Backdrop", {0, 0}, {1920, 1080});
  backdrop.AddComponent<Image>();

  UiGeometry g(nullptr);
  g.AddWorld(w);
  auto quads = Quads(g);
  // Four panels, the gauge, the button's shadow and panel, then the backdrop.
  ASSERT_EQ(quads.size(), 4u + 1 + 2 + 1);
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(quads[i]->shape.y, cases[i].radius) << cases[i].sprite;
  EXPECT_EQ(quads[4]->shape.z, float(FillMethod::Radial360));
  EXPECT_EQ(quads[4]->shape.w, 0.25f);
  // The fill's start, Top, arrives as 2, and the 0 after it says anticlockwise.
  EXPECT_EQ(quads[4]->extra.x, 2);
  EXPECT_EQ(quads[4]->extra.y, 0);
  // A button gets a soft shadow under it, then its panel.
  EXPECT_EQ(Kind(quads[5]), UiShape::Shadow);
  EXPECT_EQ(Kind(quads[6]), UiShape::Panel);
  EXPECT_EQ(quads[6]->color, Color(1, 0.8f, 0.2f, 1));
  EXPECT_FLOAT_EQ(quads[7]->shape.y, 0) << "a full-screen backdrop keeps square corners";

  button->OnPointerDown({});
  // The press only changes the button's state; the colour shows once the quads are built again.
  g.Clear();
  g.AddWorld(w);
  EXPECT_LT(Quads(g)[6]->color.r, 0.9f) << "pressed buttons darken";
  EXPECT_EQ(Quads(g)[6]->color.a, 1);
}

// Only an opaque, unturned, uncut panel over the whole screen hides what is under the interface.
TEST_F(UiGeometryTest, AnOpaqueFullScreenPanelCoversTheScreen) {
  struct Case {
    const char* what;
    Vec2 size;
    float alpha, turn, fill;
    const char* sprite;
    bool covers;
  };
  // The first two rows cover; each later row spoils one condition. The 1900 wide panel, being
  // centred, leaves 10 pixels bare on either side.
  const Case cases[] = {{"opaque backdrop", {1920, 1080}, 1, 0, 1, "", true},
                        {"larger than the screen", {2400, 1400}, 1, 0, 1, "square", true},
                        {"see-through", {1920, 1080}, 0.99f, 0, 1, "", false},
                        {"turned", {1920, 1080}, 1, 1, 1, "", false},
                        {"cut by its fill", {1920, 1080}, 1, 0, 0.5f, "", false},
                        {"short of the edges", {1900, 1080}, 1, 0, 1, "", false},
                        {"round", {1920, 1080}, 1, 0, 1, "circle", false}};
  for (const Case& c : cases) {
    // A world for each case, so a covering panel from an earlier row cannot decide a later one.
    World world;
    world.screen = {1920, 1080};
    GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    GameObject& o = world.CreateObject("Backdrop", &root);
    o.AddComponent<RectTransform>()->sizeDelta = c.size;
    o.transform.SetLocalEulerAngles({0, 0, c.turn});
    auto* image = o.AddComponent<Image>();
    image->sprite = c.sprite;
    image->color.a = c.alpha;
    // Set in every row, so a cut fill method at a full amount of 1 must still count as covering.
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = c.fill;
    UiGeometry g(nullptr);
    g.AddWorld(world);
    EXPECT_EQ(g.coversScreen(), c.covers) << c.what;
    g.Clear();
    EXPECT_FALSE(g.coversScreen()) << c.what;
  }
}

TEST_F(UiGeometryTest, TextLandsInsideItsElementAndLabelsAfterTheCanvas) {
  FontAtlas font;
  std::string why;
  if (!font.Load(FontAtlas::kDefaultFont, why)) GTEST_SKIP() << why;
  GameObject& title = Element("Title", {0, 300}, {800, 200});
  auto* text = title.AddComponent<Text>();
  text->text = "HARBOUR";
  text->fontSize = 100;
  text->color = {0, 0, 0, 1};  // dark: no shadow
  w.guiLabels.push_back({{10, 20, 400, 50}, "fps 60", {{1, 1, 0, 1}, 16}});

  UiGeometry g(&font);
  g.AddWorld(w);
  auto quads = Quads(g);
  // HARBOUR gives 7 quads; "fps 60" has 5 visible glyphs, as the space makes no quad, each drawn
  // twice: 17 in all.
  ASSERT_EQ(quads.size(), 7u + 2 * 5);  // the label is light text: shadow and glyphs
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(Kind(quads[i]), UiShape::Glyph);
    for (int k = 0; k < 6; ++k) {
      Vec2 p = quads[i][k].position;
      EXPECT_GT(p.x, 960 - 400);
      EXPECT_LT(p.x, 960 + 400);
      // The element is 200 tall around pixel 240, so its glyphs must stay between 140 and 340.
      EXPECT_GT(p.y, 540 - 300 - 100);
      EXPECT_LT(p.y, 540 - 300 + 100);
    }
  }
  EXPECT_EQ(Kind(quads[7]), UiShape::GlyphShadow);
  // The label's five shadows come first, as quads 7 to 11, so no shadow falls over a neighbouring
  // glyph.
  EXPECT_EQ(Kind(quads[12]), UiShape::Glyph);
  EXPECT_EQ(quads[12]->color, Color(1, 1, 0, 1));
  EXPECT_NEAR(quads[12][0].position.x, 10, 4);  // left-aligned in its rect
  EXPECT_LT(quads[12][0].position.y, 20 + 30);  // hung from the top
}

// Glyphs kept from the build before are the ones a fresh layout makes, whatever changed.
TEST_F(UiGeometryTest, KeptTextLayoutsFollowEveryChange) {
  FontAtlas font;
  std::string why;
  if (!font.Load(FontAtlas::kDefaultFont, why)) GTEST_SKIP() << why;
  GameObject& box = Element("Timer", {0, 0}, {300, 100});
  auto* text = box.AddComponent<Text>();
  text->text = "02:28";
  text->fontSize = 40;
  auto* rt = box.GetComponent<RectTransform>();
  // The changes add up, so their order matters: "back" restores the first text, but at size 24, in
  // the 120 wide box and left-aligned.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"unchanged", [] {}},
      {"text", [&] { text->text = "02:27"; }},
      {"longer text that wraps onto a second line", [&] { text->text = "TIME IS RUNNING OUT NOW"; }},
      {"size", [&] { text->fontSize = 24; }},
      {"box",
       [&] {
         rt->sizeDelta = {120, 100};
       }},
      {"alignment", [&] { text->alignment = TextAlignment::Left; }},
      {"empty", [&] { text->text = ""; }},
      {"back", [&] { text->text = "02:28"; }},
  };
  // Lives across all the changes so it can reuse earlier layouts, while the fresh one in the loop
  // has none to reuse.
  UiGeometry kept(&font);
  for (const auto& [what, change] : changes) {
    change();
    kept.Clear();
    kept.AddWorld(w);
    UiGeometry fresh(&font);
    fresh.AddWorld(w);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(kept.vertices().size(), fresh.vertices().size()) << what;
    for (size_t i = 0; i < kept.vertices().size(); ++i) {
      EXPECT_EQ(kept.vertices()[i].position, fresh.vertices()[i].position) << what << ", vertex " << i;
      EXPECT_EQ(kept.vertices()[i].uv, fresh.vertices()[i].uv) << what << ", vertex " << i;
    }
  }
}

}  // namespace

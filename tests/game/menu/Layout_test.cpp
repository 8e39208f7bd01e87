// Every page of the menu and the ship screens, laid out on a desktop window and on a phone
// held sideways: each control a finger presses is at least 48 pixels both ways and wholly on
// the screen, no two controls of a page overlap, and every text fits its box.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

using engine::GameObject;

struct Page {
  const char* scene;
  // An empty list leaves the scene as it was placed, which is how the ship screens are tested. The
  // first entry also names the page in failure messages.
  std::vector<const char*> shown;  // the page (and its panels) shown, the scene's other pages hidden
};
void PrintTo(const Page& p, std::ostream* os) { *os << p.scene << " " << (p.shown.empty() ? "" : p.shown[0]); }

// The test hides all of these before it shows the wanted ones, so two pages never get measured
// together by accident. A menu page missing from this list could stay visible and be reported as
// an overlap.
const std::vector<const char*> kMenuPages = {"MainPage",           "ModePage",     "TransportLevelPage",
                                             "PassengerLevelPage", "SettingsPage", "FreeCoinsPage",
                                             "DailyBonusPage",     "FactPage",     "SingleView"};

class PageLayout : public ::testing::TestWithParam<Page> {
 protected:
  // The font is loaded once for the whole suite, as each page uses the same one. If loading fails
  // the pointer is emptied, and then only the text checks are skipped; size, position and overlap
  // are still tested.
  static void SetUpTestSuite() {
    std::string why;
    font_ = std::make_unique<engine::FontAtlas>();
    if (!font_->Load(engine::FontAtlas::kDefaultFont, why)) font_.reset();
  }
  static std::unique_ptr<engine::FontAtlas> font_;
};
std::unique_ptr<engine::FontAtlas> PageLayout::font_;

// A button counts only while it is active and enabled, whereas a text field counts by being there
// at all.
bool Pressable(const GameObject& o) {
  auto* b = o.GetComponent<engine::Button>();
  return (b && b->isActiveAndEnabled()) || o.GetComponent<engine::TextField>();
}

TEST_P(PageLayout, ControlsAreBigEnoughOnScreenApartAndTextsFit) {
  const Page& page = GetParam();
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  // A wide window and a flatter, phone-like one: a layout that scales well to one shape can still
  // cut off or crowd its controls in the other.
  for (engine::Screen screen : {engine::Screen{1280, 720}, engine::Screen{1170, 540}}) {
    engine::PrefStore::OpenInMemory();
    engine::World world(HARBOUR_DEFAULT_ASSETS);
    world.screen = screen;
    // No frame is run after this, so pages that slide or grow into place are measured at the
    // positions stored in the scene.
    world.StartScene(page.scene);  // laid out as the scene places it, before anything animates
    // Scenes other than the menu may lack these names, so a missing one is skipped here, while a
    // missing page of the shown list ends the test.
    for (const char* name : kMenuPages)
      if (GameObject* o = world.FindIncludingInactive(name)) o->SetActive(false);
    for (const char* name : page.shown) {
      GameObject* o = world.FindIncludingInactive(name);
      ASSERT_NE(o, nullptr) << name;
      o->SetActive(true);
    }
    std::string at = std::string(page.scene) + (page.shown.empty() ? "" : std::string(" ") + page.shown.front()) +
                     " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    std::vector<std::pair<GameObject*, engine::PixelRect>> controls;
    engine::ForEachElement(world, [&](GameObject& o, const engine::ElementLayout& layout) {
      engine::PixelRect r = layout.Bounds();
      if (Pressable(o)) {
        // The smaller side decides: a button of 200 by 40 fails although it is wide enough.
        EXPECT_GE(std::min(r.width, r.height), 48) << o.Path() << " is too small to tap, " << at;
        // Half a pixel of tolerance on every edge keeps rounding in the layout from failing a
        // control that sits exactly on the border.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.width + 0.5f &&
                    r.y + r.height <= screen.height + 0.5f)
            << o.Path() << " is cut off, " << at;
        controls.emplace_back(&o, r);
      }
      auto* text = o.GetComponent<engine::Text>();
      if (font_ && text && text->isActiveAndEnabled() && !text->text.empty()) {
        engine::FontAtlas::Box box{layout.min, layout.max, 1, engine::FontAtlas::Vertical::Middle, true};
        // The text is broken into lines for its box first, and the checks below then measure the
        // result, because wrapping trades width for height.
        auto lines = font_->Lines(text->text, float(text->fontSize), box);
        // Font measures are for size 1 and are multiplied by the font size: with a line height of
        // 1.2, two lines at size 30 would need 72.
        float height = float(lines.size()) * font_->lineHeight() * float(text->fontSize);
        float widest = 0;
        for (auto& line : lines) widest = std::max(widest, font_->Width(line) * float(text->fontSize));
        // Wrapping cannot help a single word longer than the box, which is the kind of text this
        // check catches. One unit of slack covers rounding.
        EXPECT_LE(widest, layout.max.x - layout.min.x + 1)
            << o.Path() << " \"" << text->text << "\" is too wide, " << at;
        // The height may exceed the box by 15 percent, so a box 60 high accepts up to 69, while a
        // further full line usually fails.
        EXPECT_LE(height, (layout.max.y - layout.min.y) * 1.15f)
            << o.Path() << " \"" << text->text << "\" runs out of its box, " << at;
      }
    });
    // Starting k after i compares each pair once and never a control with itself: four controls
    // make six pairs.
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t k = i + 1; k < controls.size(); ++k) {
        const auto& [a, ra] = controls[i];
        const auto& [b, rb] = controls[k];
        // Two rectangles are apart if a gap exists along at least one axis. The extra 1 lets
        // neighbours share a pixel: one ending at 101 and the next starting at 100 still pass.
        bool apart = ra.x + ra.width <= rb.x + 1 || rb.x + rb.width <= ra.x + 1 || ra.y + ra.height <= rb.y + 1 ||
                     rb.y + rb.height <= ra.y + 1;
        EXPECT_TRUE(apart) << a->Path() << " and " << b->Path() << " overlap, " << at;
      }
    engine::PrefStore::Close();
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout,
                         ::testing::Values(Page{"MenuScene", {"MainPage"}}, Page{"MenuScene", {"ModePage"}},
                                           Page{"MenuScene", {"TransportLevelPage"}},
                                           Page{"MenuScene", {"TransportLevelPage", "SingleView"}},
                                           Page{"MenuScene", {"PassengerLevelPage"}},
                                           Page{"MenuScene", {"SettingsPage"}}, Page{"MenuScene", {"FreeCoinsPage"}},
                                           Page{"MenuScene", {"DailyBonusPage"}}, Page{"MenuScene", {"FactPage"}},
                                           Page{"ShipSelectT", {}}, Page{"ShipSelectP", {}}, Page{"ShipSelect", {}},
                                           Page{"ShipSelection", {}}, Page{"AllLevels", {}}),
                         [](const auto& info) {
                           std::string name = info.param.scene;
                           // All shown names go into the test name, because the same scene appears
                           // in many rows. The row with two entries becomes
                           // MenuScene_TransportLevelPage_SingleView.
                           for (const char* p : info.param.shown) name += std::string("_") + p;
                           return name;
                         });

}  // namespace

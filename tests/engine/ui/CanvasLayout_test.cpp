// Screen geometry of user-interface trees: canvas scaling, anchors, corners, rotation.
#include "engine/ui/CanvasLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Builds small user-interface trees and checks the pixels their rectangles land on. Each test
// makes objects under a Canvas, sets their RectTransform fields, then reads the result through
// ScreenRect, GetWorldCorners or LayoutOf, with the world's screen size as the other input. Canvas
// units run upwards from the anchor while pixels run downwards from the top-left corner, so
// expected y values are often the screen height minus something. Place gives both anchors the same
// point, which makes sizeDelta the full size of the rectangle in canvas units.
RectTransform& Place(GameObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* rt = o.AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return *rt;
}

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

struct ScreenCase {
  int width, height;
};
// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class UiCanvasScaling : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(UiCanvasScaling, CornerControlsStayOnScreenAndKeepTheirShape) {
  World w;
  w.screen = {GetParam().width, GetParam().height};
  GameObject& root = w.CreateObject("Canvas");
  Canvas* canvas = root.AddComponent<Canvas>();
  RectTransform& pedal = Place(w.CreateObject("Pedal", &root), {0, 0}, {0, 0}, {40, 40}, {300, 300});
  RectTransform& wheel = Place(w.CreateObject("Wheel", &root), {1, 0}, {1, 0}, {-40, 40}, {420, 420});

  // Halfway, in log space, between fitting the width and fitting the height.
  float k = std::sqrt(float(w.screen.width) / 1920 * float(w.screen.height) / 1080);
  // One factor serves both axes. At 2340 x 1080 it is sqrt(1.21875 * 1), about 1.104, so the 300
  // unit pedal is about 331 pixels wide and high.
  EXPECT_NEAR(canvas->ScaleFactor(w.screen), k, 1e-4f);

  for (RectTransform* rt : {&pedal, &wheel}) {
    PixelRect r = rt->ScreenRect();
    EXPECT_GE(r.x, 0) << rt->name();
    EXPECT_GE(r.y, 0) << rt->name();
    EXPECT_LE(r.x + r.width, float(w.screen.width)) << rt->name();
    EXPECT_LE(r.y + r.height, float(w.screen.height)) << rt->name();
    EXPECT_NEAR(r.width, r.height, 0.01f) << rt->name() << " stays square";
  }
  // A bottom margin is subtracted because pixel y grows downwards: at 1280 x 720 the factor is 2/3
  // and the corner lies at about (26.67, 693.33).
  ExpectNear(pedal.GetWorldCorners()[0], {40 * k, float(w.screen.height) - 40 * k}, "pedal bottom-left");
  ExpectNear(wheel.GetWorldCorners()[3], {float(w.screen.width) - 40 * k, float(w.screen.height) - 40 * k},
             "wheel bottom-right");
}

INSTANTIATE_TEST_SUITE_P(Phones, UiCanvasScaling,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{2340, 1080}, ScreenCase{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class UiLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    w.screen = {1280, 720};
    canvas = w.CreateObject("Canvas").AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};  // one canvas unit per pixel
  }
  World w;
  Canvas* canvas = nullptr;
};

TEST_F(UiLayout, CornersRunBottomLeftTopLeftTopRightBottomRightInTopLeftPixels) {
  // The bottom edge is 100 above the screen's, at 720 - 100 = 620, and the top edge 50 higher, at
  // 570.
  RectTransform& panel = Place(w.CreateObject("Panel", &canvas->gameObject()), {0, 0}, {0, 0}, {100, 100}, {200, 50});
  auto c = panel.GetWorldCorners();
  ExpectNear(c[0], {100, 620}, "bottom-left");
  ExpectNear(c[1], {100, 570}, "top-left");
  ExpectNear(c[2], {300, 570}, "top-right");
  ExpectNear(c[3], {300, 620}, "bottom-right");
}

TEST_F(UiLayout, StretchedChildFollowsItsParentsRectangle) {
  GameObject& panel = w.CreateObject("Panel", &canvas->gameObject());
  Place(panel, {1, 1}, {1, 1}, {-20, -20}, {400, 200});  // top-right corner, 20 px in
  GameObject& inner = w.CreateObject("Inner", &panel);
  auto* rt = inner.AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  // With the anchors apart, sizeDelta is added to the parent's size instead of being the size: 400
  // - 20 = 380 wide and 200 - 20 = 180 high.
  rt->sizeDelta = {-20, -20};  // 10 px border all round
  PixelRect r = rt->ScreenRect();
  EXPECT_NEAR(r.x, 1280 - 20 - 400 + 10, 0.01f);
  EXPECT_NEAR(r.y, 20 + 10, 0.01f);
  EXPECT_NEAR(r.width, 380, 0.01f);
  EXPECT_NEAR(r.height, 180, 0.01f);
}

TEST_F(UiLayout, RotationTurnsTheRectangleAboutItsPivotAndKeepsTheDiagonalCentre) {
  GameObject& bar = w.CreateObject("Bar", &canvas->gameObject());
  Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  // The bar covers x 440..840, y 310..410 before the turn and x 590..690, y 160..560 after it, so
  // each point tested below lies in just one of the two.
  bar.transform.SetLocalEulerAngles({0, 0, 90});
  auto layout = LayoutOf(bar, w.screen);
  ASSERT_TRUE(layout);
  auto c = layout->Corners();
  ExpectNear((c[0] + c[2]) * 0.5f, {640, 360}, "centre from the first and third corner");
  EXPECT_FALSE(layout->Contains({640 + 150, 360})) << "inside the unturned bar only";
  EXPECT_TRUE(layout->Contains({640, 360 + 150})) << "inside the turned bar only";
}

TEST_F(UiLayout, ObjectsOutsideAnyCanvasHaveNoLayout) {
  GameObject& loose = w.CreateObject("Loose");
  loose.AddComponent<RectTransform>();
  EXPECT_FALSE(LayoutOf(loose, w.screen));
}

}  // namespace

// Slider values: range, whole numbers, and following a finger along the slider.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Drives one slider both by SetValue and by queued pointer events, and collects what its listener
// is told in `reported`. The slider sits in the middle of a 1280 x 720 screen at one unit per
// pixel, so a finger's x maps to a value as (x - 440) / 400 of the range. UiSystem must be in the
// world for pointer events to reach it, and they take effect when a frame runs.
class UiSlider : public ::testing::Test {
 protected:
  void SetUp() override {
    w.screen = {1280, 720};
    w.AddSystem<UiSystem>();
    GameObject& root = w.CreateObject("Canvas");
    root.AddComponent<Canvas>()->referenceResolution = {1280, 720};
    GameObject& o = w.CreateObject("Volume", &root);
    o.AddComponent<RectTransform>()->sizeDelta = {400, 40};  // centred: x 440..840, y 340..380
    o.AddComponent<Image>();
    slider = o.AddComponent<Slider>();
    slider->AddListener([this](float v) { reported.push_back(v); });
  }
  World w;
  Slider* slider = nullptr;
  std::vector<float> reported;
};

TEST_F(UiSlider, ValuesAreClampedAndWholeNumbersRounded) {
  slider->minValue = 0;
  slider->maxValue = 10;
  struct Case {
    bool whole;
    float set, expected;
  };
  // Rounding and clamping work together: 10.4 rounds to 10, while -0.6 would round to -1 and is
  // held at 0.
  for (const Case& c : {Case{false, 2.25f, 2.25f}, Case{false, -3, 0}, Case{false, 12, 10}, Case{true, 2.4f, 2},
                        Case{true, 2.6f, 3}, Case{true, 10.4f, 10}, Case{true, -0.6f, 0}}) {
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value, c.expected) << "set " << c.set << (c.whole ? " whole" : "");
  }
  // The last case left the value at 0, so neither call below changes it.
  reported.clear();
  slider->SetValue(0);
  slider->SetValue(-5);  // still 0: no change to report
  EXPECT_EQ(reported, std::vector<float>{});
}

TEST_F(UiSlider, FingerPressAndDragSetTheValueAlongTheSlider) {
  slider->minValue = 0;
  slider->maxValue = 4;
  slider->wholeNumbers = true;
  auto pointer = [&](PointerEvent::Kind kind, float x) {
    w.input.QueuePointer({kind, 0, {x, 360}});
    w.Frame(1 / 60.0);
  };
  pointer(PointerEvent::Kind::Press, 640);  // middle
  // (745 - 440) / 400 * 4 = 3.05, which rounds to 3.
  pointer(PointerEvent::Kind::Move, 745);   // three quarters
  pointer(PointerEvent::Kind::Move, 1200);  // past the end, still held
  pointer(PointerEvent::Kind::Release, 1200);
  // The release adds nothing because the value is already 4.
  EXPECT_EQ(reported, (std::vector<float>{2, 3, 4}));
}

}  // namespace

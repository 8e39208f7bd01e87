// Pointer events reaching user-interface elements: hit testing, held fingers, clicks.
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/data/SceneFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::Recorder;

namespace {

// One canvas unit per pixel, so element rectangles read as screen pixels (y flipped).
class UiInput : public ::testing::Test {
 protected:
  void SetUp() override {
    w.screen = {1280, 720};
    // Kept so that tests can ask for hits, rectangles and held elements directly, without sending
    // events.
    ui = &w.AddSystem<UiSystem>();
    root = &w.CreateObject("Canvas");
    root->AddComponent<Canvas>()->referenceResolution = {1280, 720};
  }

  // An image whose top-left corner is at (x, y) in screen pixels.
  GameObject& Box(const std::string& name, float x, float y, float width, float height, GameObject* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent ? parent : root);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {width, height};
    // A child is anchored to its parent's top-left corner, so the parent's screen position is
    // taken off first: Badge at 220 inside Front at 200 gets an offset of 20.
    if (parent) {
      Vec2 origin = ui->ScreenRect(*parent) ? Vec2(ui->ScreenRect(*parent)->x, ui->ScreenRect(*parent)->y) : Vec2(0);
      x -= origin.x, y -= origin.y;
    }
    // Canvas y runs upwards, so moving down from the top edge needs a negative value.
    rt->anchoredPosition = {x, -y};
    o.AddComponent<Image>();
    return o;
  }

  // Relays every pointer event of the object into `log` as "Name.Kind@finger".
  void Listen(GameObject& o) {
    // The handlers hold a reference to the object and to the fixture's log, so both must outlive
    // any event sent to the relay.
    auto* relay = o.AddComponent<PointerEvents>();
    for (auto [kind, label] : {std::pair{PointerEventKind::PointerDown, "Down"},
                               {PointerEventKind::Drag, "Drag"},
                               {PointerEventKind::PointerUp, "Up"}})
      relay->Add(kind, [this, &o, label = std::string(label)](const PointerData& d) {
        log.push_back(o.name + "." + label + "@" + std::to_string(d.finger));
      });
  }

  // Each event gets its own frame, so the log order is the order of the calls in a test.
  void Pointer(PointerEvent::Kind kind, int finger, Vec2 at) {
    w.input.QueuePointer({kind, finger, at});
    w.Frame(1 / 60.0);
  }
  void Press(Vec2 at, int finger = 0) { Pointer(PointerEvent::Kind::Press, finger, at); }
  void Move(Vec2 at, int finger = 0) { Pointer(PointerEvent::Kind::Move, finger, at); }
  void Release(Vec2 at, int finger = 0) { Pointer(PointerEvent::Kind::Release, finger, at); }

  World w;
  UiSystem* ui = nullptr;
  GameObject* root = nullptr;
  std::vector<std::string> log;
};

TEST_F(UiInput, HitTestPicksTheTopMostElementThatCatchesPresses) {
  GameObject& back = Box("Back", 100, 100, 400, 400);
  GameObject& front = Box("Front", 200, 200, 100, 100);        // later sibling: drawn on top
  GameObject& badge = Box("Badge", 220, 220, 20, 20, &front);  // child: on top of its parent
  // Created after Back and lying over its corner, so (110, 110) would find this one if inactive
  // objects counted.
  GameObject& hidden = Box("Hidden", 100, 100, 50, 50);
  hidden.SetActive(false);
  GameObject& glass = Box("Glass", 350, 350, 50, 50);
  // Glass is drawn above Back but lets presses through, so (360, 360) still finds Back.
  glass.GetComponent<Image>()->raycastTarget = false;

  GameObject& overlay = w.CreateObject("Overlay");  // a second canvas, sorted above the first
  auto* overlayCanvas = overlay.AddComponent<Canvas>();
  overlayCanvas->referenceResolution = {1280, 720};
  overlayCanvas->sortOrder = 5;
  GameObject& pause = w.CreateObject("Pause", &overlay);
  auto* rt = pause.AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  // Pause covers 450..550 both ways while Back ends at 500. That makes (480, 480) a point on both
  // and (520, 520) a point on Pause alone.
  rt->anchoredPosition = {450, -450};
  rt->sizeDelta = {100, 100};
  pause.AddComponent<Image>();

  struct Case {
    Vec2 at;
    GameObject* expected;
  };
  for (const Case& c :
       {Case{{150, 150}, &back}, Case{{250, 250}, &front}, Case{{225, 225}, &badge}, Case{{110, 110}, &back},
        Case{{360, 360}, &back}, Case{{480, 480}, &pause}, Case{{700, 700}, nullptr}}) {
    GameObject* hit = ui->HitTest(c.at);
    EXPECT_EQ(hit, c.expected) << "at " << c.at.x << "," << c.at.y << " got " << (hit ? hit->name : "nothing");
  }

  // Below the first canvas now, although it was created later; where Back does not reach, Pause is
  // still found.
  overlayCanvas->sortOrder = -1;
  EXPECT_EQ(ui->HitTest({480, 480}), &back) << "sort order, not creation order, stacks canvases";
  EXPECT_EQ(ui->HitTest({520, 520}), &pause);
  overlayCanvas->SetEnabled(false);
  EXPECT_EQ(ui->HitTest({520, 520}), nullptr) << "a disabled canvas catches nothing";
}

// The press decides who receives the finger's later events. Wheel keeps getting drags and the
// release while the finger is over Other, and Other is told nothing at all.
TEST_F(UiInput, PressedElementKeepsItsFingerUntilRelease) {
  GameObject& wheel = Box("Wheel", 100, 100, 200, 200);
  GameObject& other = Box("Other", 600, 100, 200, 200);
  Listen(wheel);
  Listen(other);
  Press({200, 200});
  Move({250, 200});
  Move({700, 200});  // now over Other
  Release({700, 200});
  Move({200, 200});  // a lifted finger drags nothing
  EXPECT_EQ(log, (std::vector<std::string>{"Wheel.Down@0", "Wheel.Drag@0", "Wheel.Drag@0", "Wheel.Up@0"}));
  EXPECT_EQ(ui->HeldBy(0), nullptr);
}

// Holds are kept per finger. The events are interleaved so that a single shared hold would send
// some of them to the wrong control, and Lever's release must leave Wheel's drag going.
TEST_F(UiInput, TwoFingersHoldTwoControlsAtOnce) {
  GameObject& wheel = Box("Wheel", 100, 300, 300, 300);
  GameObject& lever = Box("Lever", 1000, 300, 100, 300);
  Listen(wheel);
  Listen(lever);
  Press({250, 450}, 0);
  Press({1050, 400}, 1);
  Move({1050, 500}, 1);
  Move({300, 450}, 0);
  Release({1050, 500}, 1);
  Move({320, 450}, 0);
  Release({320, 450}, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Wheel.Down@0", "Lever.Down@1", "Lever.Drag@1", "Wheel.Drag@0", "Lever.Up@1",
                                           "Wheel.Drag@0", "Wheel.Up@0"}));
}

TEST_F(UiInput, ButtonClicksOnlyOnPressAndReleaseOverIt) {
  GameObject& go = Box("Go", 500, 300, 200, 100);
  auto* button = go.AddComponent<Button>();
  GameObject& label = w.CreateObject("Label", &go);  // a text on the button hands presses up to it
  // The label covers the whole button, so presses at the test point meet the text first and reach
  // the button only through its child.
  label.AddComponent<RectTransform>()->sizeDelta = {200, 100};
  label.AddComponent<Text>()->text = "Go";
  // Gives the off point (100, 100) an element of its own, so those presses and releases land on
  // something else rather than on nothing.
  Box("Backdrop", 0, 0, 400, 200);
  int clicks = 0;
  button->AddListener([&] { ++clicks; });

  const Vec2 on{600, 350}, off{100, 100};
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    int clicks;
  };
  for (const Case& c :
       {Case{"press and release on it", {on, on}, 1}, Case{"released elsewhere", {on, off}, 0},
        Case{"pressed elsewhere, released on it", {off, on}, 0}, Case{"left and came back", {on, off, on}, 1}}) {
    clicks = 0;
    Press(c.path.front());
    for (size_t i = 1; i < c.path.size(); ++i) Move(c.path[i]);
    Release(c.path.back());
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }

  // The same press and release gave one click in the first case above, so the flag alone accounts
  // for the zero.
  button->interactable = false;
  clicks = 0;
  Press(on);
  Release(on);
  EXPECT_EQ(clicks, 0) << "not interactable";
}

TEST_F(UiInput, LocateOnScreenGivesTheCentreOfShownElements) {
  GameObject& go = Box("Go", 500, 300, 200, 100);
  // The world holds this as a function that may be unset, and calling an unset one would throw, so
  // the test stops here first.
  ASSERT_TRUE(w.locateOnScreen);
  auto at = w.locateOnScreen(go);
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->x, 600, 0.01f);
  EXPECT_NEAR(at->y, 350, 0.01f);

  // An element that is switched off gives no point, and neither does an object without a
  // rectangle, so callers must check the result before using it.
  go.SetActive(false);
  EXPECT_FALSE(w.locateOnScreen(go));
  EXPECT_FALSE(w.locateOnScreen(w.CreateObject("NotUi")));
}

// A button from scene data: its calls reach the named object with their argument, and a
// copied button calls into its own copy.
TEST(UiScene, ButtonCallsFromSceneDataFollowCopies) {
  Recorder::Clear();
  World w;
  w.screen = {1280, 720};
  w.AddSystem<UiSystem>();
  // The button names Menu by its path before Menu appears in the text, so the target has to be
  // resolved after the objects have been made.
  w.StartScene(ParseSceneText(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Level3", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 100]},
          {"type": "Image", "fillMethod": "radial360"},
          {"type": "Button", "onClick": [{"target": "Canvas/Panel/Menu", "operation": "PingWith", "argument": 3}]}]},
        {"name": "Menu", "components": [{"type": "Recorder"}]}]}]}]})",
                              "inline", {}));
  GameObject* button = w.Find("Canvas/Panel/Level3");
  ASSERT_TRUE(button);
  // Clicks directly rather than through a pointer, so only the wiring of the call is under test.
  button->GetComponent<Button>()->Click();
  EXPECT_EQ(Recorder::Log().back(), "Menu.PingWith3");

  GameObject* copy = w.Instantiate(*w.Find("Canvas/Panel"), w.Find("Canvas"));
  // A new label on the copy's recorder shows which of the two is reached. A call still bound to
  // the original would log "Menu.PingWith3" again.
  copy->FindChild("Menu")->GetComponent<Recorder>()->label = "Copy";
  copy->FindChild("Level3")->GetComponent<Button>()->Click();
  EXPECT_EQ(Recorder::Log().back(), "Copy.PingWith3");
}

}  // namespace

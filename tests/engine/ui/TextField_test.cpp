// The text field: a tap starts an edit and asks for the keyboard; typing keeps to the
// characters the font draws and to the limit; erase, done and a press elsewhere.
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include "engine/app/InputScript.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/Recorder.h"

using namespace engine;

namespace {

// Edits one text field through the same input queues the game uses: taps go in as pointer events,
// typing as text events, and a frame delivers them. A tap on the field gives it focus and asks for
// the keyboard; text is taken only while it has focus; Done or a press elsewhere ends the edit and
// runs the onEndEdit calls. The fixture puts the field in the centre of the screen and a backdrop
// below it, so tests can press on either. The last test checks the order in which an input script
// queues its text events.
class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    world.AddSystem<UiSystem>(world);
    world.screen = {1920, 1080};
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& box = world.CreateObject("NameBox", &canvas);
    box.AddComponent<RectTransform>()->sizeDelta = {600, 120};
    box.AddComponent<Image>();
    field = box.AddComponent<TextField>();
    field->characterLimit = 10;
    GameObject& backdrop = world.CreateObject("Backdrop", &canvas);
    auto* rt = backdrop.AddComponent<RectTransform>();
    // 400 units below the centre is pixel y 540 + 400 = 940, the point pressed to leave the field.
    rt->anchoredPosition = {0, -400};
    backdrop.AddComponent<Image>();
    world.Frame(0.02);
  }

  // Press and release get a frame each, so the interface handles them as separate steps.
  void Tap(Vec2 at) {
    world.input.QueuePointer({PointerEvent::Kind::Press, 0, at});
    world.Frame(0.02);
    world.input.QueuePointer({PointerEvent::Kind::Release, 0, at});
    world.Frame(0.02);
  }
  void Type(TextEvent e) {
    world.input.QueueText(e);
    world.Frame(0.02);
  }

  World world;
  TextField* field = nullptr;
  const Vec2 kField{960, 540};
};

TEST_F(TextFieldTest, ATapStartsAnEditAndTypingKeepsToDrawableCharactersAndTheLimit) {
  Type({TextEvent::Kind::Insert, "ignored"});
  EXPECT_EQ(field->text, "") << "nothing is taken before the field is tapped";
  Tap(kField);
  ASSERT_TRUE(field->focused());
  EXPECT_TRUE(world.input.textInputWanted()) << "the keyboard is asked for";
  // Polish, Greek and Cyrillic letters are drawn; a control character, an emoji and a
  // Chinese character are not.
  Type({TextEvent::Kind::Insert,
        "Łó\x07\xF0\x9F\x9A\xA2"
        "Ζ\xE6\xB8\xAF"
        "Ю"});
  EXPECT_EQ(field->text, "ŁóΖЮ");
  Type({TextEvent::Kind::Insert, "abcdefghij"});
  // Four characters were there already, so six of the ten fit and "ghij" is dropped.
  EXPECT_EQ(field->text, "ŁóΖЮabcdef") << "ten characters, counted as characters, not bytes";
  // Each erase removes one whole character from the end.
  Type({TextEvent::Kind::Erase, {}});
  Type({TextEvent::Kind::Erase, {}});
  EXPECT_EQ(field->text, "ŁóΖЮabcd");
  // The text is at eight of ten characters here, so it is the incomplete UTF-8 sequence that is
  // refused, not the length.
  Type({TextEvent::Kind::Insert, "\xC3"});  // half a character
  EXPECT_EQ(field->text, "ŁóΖЮabcd");
}

TEST_F(TextFieldTest, DoneOrAPressElsewhereEndsTheEditAndReportsTheText) {
  // The recorder's log is shared by the whole program, so entries from earlier tests are dropped
  // first.
  testing_support::Recorder::Clear();
  auto* recorder = world.CreateObject("Listener").AddComponent<testing_support::Recorder>();
  field->onEndEdit.push_back({&recorder->gameObject(), "Ping", {}});
  Tap(kField);
  Type({TextEvent::Kind::Insert, "Skipper"});
  Type({TextEvent::Kind::Done, {}});
  EXPECT_FALSE(field->focused());
  EXPECT_TRUE(field->done());
  EXPECT_FALSE(world.input.textInputWanted());
  EXPECT_EQ(recorder->pings, 1);

  Tap(kField);
  EXPECT_FALSE(field->done());
  // The field covers y 480..600, so 550 is still on it.
  Tap(kField + Vec2(0, 10));
  EXPECT_TRUE(field->focused()) << "a press on the field itself keeps editing";
  Tap({960, 940});
  EXPECT_FALSE(field->focused()) << "a press elsewhere ends the edit";
  // The second ping shows that leaving by a press elsewhere reports just as Done does.
  EXPECT_EQ(recorder->pings, 2);
  field->gameObject().SetActive(false);
  EXPECT_FALSE(world.input.textInputWanted());
}

TEST(InputScriptText, ErasesTypesAndFinishesInThatOrder) {
  World world;
  auto script = InputScript::Parse(R"({"events": [{"t": 0, "text": "Bo", "erase": 2, "done": true}]})", "s.json");
  script.Deliver(world, 0);
  world.Frame(0.02);
  const auto& events = world.input.textEvents();
  // Two erases, one insert and one done: the erase count becomes separate events, placed first
  // whatever the key order in the JSON.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, TextEvent::Kind::Erase);
  EXPECT_EQ(events[2].text, "Bo");
  EXPECT_EQ(events[3].kind, TextEvent::Kind::Done);
  // A negative count is refused while parsing, before anything could be delivered.
  EXPECT_THROW(InputScript::Parse(R"({"events": [{"t": 0, "erase": -1}]})", "s.json"), std::runtime_error);
}

}  // namespace

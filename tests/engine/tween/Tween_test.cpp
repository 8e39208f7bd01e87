// Tweens against a headless world stepped in fixed 0.1 s frames.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::EaseType;
using engine::GameObject;
using engine::LoopType;
using engine::Space;
using engine::Tween;
using engine::TweenOptions;
using engine::Vec3;

namespace {

// Records the values a value tween sends and the completions it gets.
class TweenProbe : public engine::Component {
 public:
  std::vector<float> levels;
  int completions = 0;
  void SetLevel(float v) { levels.push_back(v); }
  void Done() { ++completions; }
};

// Registers the methods under the names that tweens use to reach them: "SetLevel" for ValueTo and
// "Done" for onComplete.
ENGINE_COMPONENT(TweenProbe) {
  r.Op("SetLevel", &TweenProbe::SetLevel);
  r.Op("Done", &TweenProbe::Done);
}

constexpr EaseType kLinear = EaseType::Linear;

class Tweening : public ::testing::Test {
 protected:
  // Tweens take time only in a world with this system; TweenWithoutSystem shows what happens in
  // one that lacks it.
  Tweening() { world.AddSystem<engine::TweenSystem>(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(0.1);
  }
  engine::World world;
  // Has to stay below world, because members are initialised in order of declaration and this one
  // is created in that world.
  GameObject& obj = world.CreateObject("A");
};

TEST_F(Tweening, MoveToIsHalfwayAtHalfTimeAndExactlyAtTheEndOnTheLastFrame) {
  // The ease is given wherever a halfway value is checked, because the default is OutExpo and
  // would be nearly finished by then.
  Tween::MoveTo(obj, {10, -4, 2}, {.time = 1, .ease = kLinear});
  Run(5);
  EXPECT_NEAR(obj.transform.position().x, 5, 1e-4);
  EXPECT_NEAR(obj.transform.position().y, -2, 1e-4);
  Run(4);
  EXPECT_NE(obj.transform.position(), Vec3(10, -4, 2));
  EXPECT_EQ(Tween::Count(obj), 1);
  // Adding 0.1 ten times in double gives slightly less than 1, yet the tenth frame has to finish
  // the tween and write the exact end value.
  Run(1);
  EXPECT_EQ(obj.transform.position(), Vec3(10, -4, 2));
  EXPECT_EQ(Tween::Count(obj), 0);
}

// Each call's end state, on a child placed under a moved, turned parent.
TEST_F(Tweening, EachTransformCallEndsWhereItSays) {
  // Static, so that the lambdas below can use it without a capture and still convert to function
  // pointers.
  static const TweenOptions kLocal{.time = 0.5f, .space = Space::Local};
  struct Case {
    const char* name;
    void (*start)(GameObject&);
    Vec3 localPosition, localScale, localEuler;
  };
  const Case cases[] = {
      {"MoveToY leaves x and z", [](GameObject& o) { Tween::MoveToY(o, 7, kLocal); }, {1, 7, 3}, {2, 2, 2}, {0, 30, 0}},
      {"MoveBy",
       [](GameObject& o) {
         Tween::MoveBy(o, {1, 1, 1}, kLocal);
       },
       {2, 3, 4},
       {2, 2, 2},
       {0, 30, 0}},
      {"ScaleTo",
       [](GameObject& o) {
         Tween::ScaleTo(o, {1, 3, 5}, kLocal);
       },
       {1, 2, 3},
       {1, 3, 5},
       {0, 30, 0}},
      {"ScaleAdd",
       [](GameObject& o) {
         // Added per axis to the starting scale of 2: {2 + 1, 2 + 0, 2 - 1} = {3, 2, 1}.
         Tween::ScaleAdd(o, {1, 0, -1}, kLocal);
       },
       {1, 2, 3},
       {3, 2, 1},
       {0, 30, 0}},
      {"ScaleBy",
       [](GameObject& o) {
         // Multiplied per axis: {2 * 2, 2 * 3, 2 * 0.5} = {4, 6, 1}.
         Tween::ScaleBy(o, {2, 3, 0.5f}, kLocal);
       },
       {1, 2, 3},
       {4, 6, 1},
       {0, 30, 0}},
      {"ScaleFrom comes back",
       [](GameObject& o) { Tween::ScaleFrom(o, Vec3(9), kLocal); },
       {1, 2, 3},
       {2, 2, 2},
       {0, 30, 0}},
      {"RotateBy",
       [](GameObject& o) {
         // 30 + 400 = 430 degrees, which is the same heading as the expected 70.
         Tween::RotateBy(o, {0, 400, 0}, kLocal);
       },
       {1, 2, 3},
       {2, 2, 2},
       {0, 70, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = world.CreateObject("P");
    // Far off and turned a quarter, so a call that confused local with world space would miss its
    // expected values widely.
    parent.transform.SetPosition({100, 0, 0});
    parent.transform.SetEulerAngles({0, 90, 0});
    GameObject& child = world.CreateObject("C", &parent);
    child.transform.SetLocalPosition({1, 2, 3});
    child.transform.SetLocalScale(Vec3(2));
    child.transform.SetLocalEulerAngles({0, 30, 0});
    c.start(child);
    Run(5);
    EXPECT_EQ(Tween::Count(child), 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(child.transform.localPosition()[i], c.localPosition[i], 1e-4) << i;
      EXPECT_NEAR(child.transform.localScale()[i], c.localScale[i], 1e-4) << i;
      // Compared as an angle difference, since the angle read back may differ from the expected
      // one by full turns.
      EXPECT_NEAR(engine::DeltaAngle(child.transform.localEulerAngles()[i], c.localEuler[i]), 0, 1e-3) << i;
    }
  }
}

TEST_F(Tweening, WorldMoveAndRotateWorkInWorldSpaceUnderAParent) {
  GameObject& parent = world.CreateObject("P");
  parent.transform.SetPosition({100, 0, 0});
  parent.transform.SetEulerAngles({0, 90, 0});
  GameObject& child = world.CreateObject("C", &parent);
  // No space is given, so this also pins world space as the default.
  Tween::MoveTo(child, {5, 6, 7}, {.time = 0.3f});
  Tween::RotateTo(child, {0, 45, 0}, {.time = 0.3f});
  Run(3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(child.transform.position()[i], Vec3(5, 6, 7)[i], 1e-4);
  EXPECT_NEAR(engine::DeltaAngle(child.transform.eulerAngles().y, 45), 0, 1e-3);
  // The parent contributes 90 degrees, so a world heading of 45 needs a local one of 45 - 90 =
  // -45.
  EXPECT_NEAR(engine::DeltaAngle(child.transform.localEulerAngles().y, -45), 0, 1e-3);
}

TEST_F(Tweening, RotateToTurnsTheShorterWay) {
  obj.transform.SetLocalEulerAngles({0, 350, 0});
  Tween::RotateTo(obj, {0, 10, 0}, {.time = 1, .ease = kLinear});
  Run(5);
  // From 350 to 10 the short way is 20 degrees through 0, which is where half time must find it;
  // the long way would be at 180.
  EXPECT_NEAR(engine::DeltaAngle(obj.transform.eulerAngles().y, 0), 0, 1e-3);
  Run(5);
  EXPECT_NEAR(engine::DeltaAngle(obj.transform.eulerAngles().y, 10), 0, 1e-3);
}

TEST_F(Tweening, ScaleFromJumpsToTheGivenScaleOnItsFirstFrame) {
  obj.transform.SetLocalScale(Vec3(2));
  Tween::ScaleFrom(obj, Vec3(0), {.time = 1, .ease = kLinear});
  Run(1);
  // The tween runs from the given 0 back to the object's own 2, so after a tenth of the time the
  // scale is 0.1 * 2 = 0.2.
  EXPECT_NEAR(obj.transform.localScale().x, 0.2f, 1e-5);
}

TEST_F(Tweening, PunchesWobbleAndPutBackTheExactScaleAndRotation) {
  obj.transform.SetLocalScale({1.5f, 0.7f, 1});
  obj.transform.SetLocalEulerAngles({10, 20, 30});
  const Vec3 scale = obj.transform.localScale();
  // Read back from the transform and not taken from the angles above, because the final comparison
  // is exact and must use the stored quaternion.
  const engine::Quat rotation = obj.transform.localRotation();
  Tween::PunchScale(obj, Vec3(1), {.time = 1});
  Tween::PunchRotation(obj, {0, 0, 25}, {.time = 1, .space = Space::Local});
  bool wobbled = false;
  // Nine of the ten frames: it is enough that scale and rotation are both off their rest values in
  // one of them.
  for (int i = 0; i < 9; ++i) {
    Run(1);
    wobbled |= obj.transform.localScale() != scale && obj.transform.localRotation() != rotation;
  }
  EXPECT_TRUE(wobbled);
  Run(1);
  EXPECT_EQ(obj.transform.localScale(), scale);
  EXPECT_EQ(obj.transform.localRotation(), rotation);
}

TEST_F(Tweening, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Tween::MoveToX(obj, 10, {.time = 1, .delay = 0.5f, .ease = kLinear});
  Run(3);
  obj.transform.SetPosition({4, 0, 0});  // moved by hand during the delay
  Run(2);
  EXPECT_EQ(obj.transform.position().x, 4);
  Run(5);
  // The delay ends at x = 4, so half of the way to 10 is 4 + 6 / 2 = 7. A start value read at the
  // call would have given 5.
  EXPECT_NEAR(obj.transform.position().x, 7, 1e-4);
  Run(5);
  EXPECT_EQ(obj.transform.position().x, 10);

  // Delayed steps chain: the second starts where the first ended.
  GameObject& b = world.CreateObject("B");
  Tween::MoveBy(b, {1, 0, 0}, {.time = 0.5f});
  Tween::MoveBy(b, {0, 2, 0}, {.time = 0.5f, .delay = 0.5f});
  Run(10);
  EXPECT_NEAR(b.transform.position().x, 1, 1e-5);
  EXPECT_NEAR(b.transform.position().y, 2, 1e-5);
}

TEST_F(Tweening, LoopStartsOverAndPingPongComesBackWithoutEverCompleting) {
  struct Case {
    LoopType loop;
    std::vector<float> everyHalfSecond;
  };
  // Loop wraps at each full second, so 0 is seen there and not 10. PingPong shows 10 at 1 s,
  // turns, and is back at 0 at 2 s.
  const Case cases[] = {
      {LoopType::Loop, {5, 0, 5, 0, 5}},
      {LoopType::PingPong, {5, 10, 5, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.loop));
    GameObject& o = world.CreateObject("L");
    auto* probe = o.AddComponent<TweenProbe>();
    // Outside the range of 0 to 10, so a callback that never ran cannot pass for a value.
    float value = -1;
    Tween::ValueTo(o, 0, 10, [&](float v) { value = v; },
                   {.time = 1, .ease = kLinear, .loop = c.loop, .onComplete = "Done"});
    for (float expected : c.everyHalfSecond) {
      Run(5);
      EXPECT_NEAR(value, expected, 1e-4);
    }
    EXPECT_EQ(Tween::Count(o), 1);
    EXPECT_EQ(probe->completions, 0);
    // The tween would run for ever and its callback refers to the local value, so it must be
    // stopped before this round ends.
    Tween::Stop(o);
  }
}

TEST_F(Tweening, TimeScaleZeroFreezesScaledTweensAndTheirDelaysButNotUnscaledOnes) {
  GameObject& paused = world.CreateObject("Paused");
  Tween::MoveToX(obj, 1, {.time = 0.5f});
  // Delay and length make 0.7 s, within the 1 s of frames below, so reaching the end proves that
  // the delay too runs on unscaled time.
  Tween::MoveToX(paused, 1, {.time = 0.5f, .delay = 0.2f, .ignoreTimeScale = true});
  world.time.timeScale = 0;
  Run(10);
  EXPECT_EQ(obj.transform.position().x, 0);
  EXPECT_EQ(paused.transform.position().x, 1);
  world.time.timeScale = 1;
  Run(5);
  EXPECT_EQ(obj.transform.position().x, 1);
}

TEST_F(Tweening, CompletionRunsOnceAfterTheEndValueIsWritten) {
  auto* own = obj.AddComponent<TweenProbe>();
  GameObject& other = world.CreateObject("Other");
  auto* listener = other.AddComponent<TweenProbe>();
  int calls = 0;
  float xAtCall = 0;
  Tween::MoveToX(obj, 3, {.time = 0.3f, .onComplete = "Done", .onCompleteCall = [&] {
                            ++calls;
                            // Taken inside the callback: a 3 here means that the end value was
                            // written before the completion was reported.
                            xAtCall = obj.transform.position().x;
                          }});
  // Naming a target sends "Done" there instead, which is why own counts one completion and not
  // two.
  Tween::ScaleTo(obj, Vec3(2), {.time = 0.2f, .onComplete = "Done", .onCompleteTarget = &other});
  Run(10);
  EXPECT_EQ(own->completions, 1);  // the tweened object is the default target
  EXPECT_EQ(listener->completions, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(xAtCall, 3);

  // No time at all: the end value and the completion come on the first frame.
  Tween::ScaleTo(obj, Vec3(5), {.time = 0, .onComplete = "Done"});
  Run(1);
  EXPECT_EQ(obj.transform.localScale(), Vec3(5));
  EXPECT_EQ(own->completions, 2);
}

TEST_F(Tweening, TweenStartedByACompletionTakesItsFullTime) {
  Tween::MoveBy(obj, {1, 0, 0}, {.time = 1, .onCompleteCall = [this] { Tween::MoveBy(obj, {1, 0, 0}, {.time = 1}); }});
  // The first move ends in frame 10 and its callback starts the second. If that frame also counted
  // for the new tween, it would be finished by frame 19.
  Run(19);
  EXPECT_LT(obj.transform.position().x, 2);
  Run(1);
  EXPECT_NEAR(obj.transform.position().x, 2, 1e-5);
}

TEST_F(Tweening, ReplaceStopsOnlyTheRunningTweenOfTheSameKind) {
  Tween::MoveTo(obj, {10, 0, 0}, {.time = 1});
  Tween::MoveTo(obj, {0, 0, 4}, {.time = 1, .delay = 5});  // not begun yet, replaced all the same
  Tween::ScaleTo(obj, Vec3(2), {.time = 1});
  Run(2);
  Tween::MoveTo(obj, {0, 5, 0}, {.time = 1, .replace = true});
  // The new move and the scaling are left: replace removed both earlier moves, the running one and
  // the waiting one.
  EXPECT_EQ(Tween::Count(obj), 2);
  // Six seconds, long enough for the delayed move to have played out had it survived; z staying at
  // 0 shows that it did not.
  Run(60);
  const Vec3 p = obj.transform.position();
  EXPECT_EQ(p.y, 5);
  EXPECT_EQ(p.z, 0);
  EXPECT_LT(p.x, 10);  // where the first one had got to, then back to 0
  EXPECT_EQ(obj.transform.localScale(), Vec3(2));

  // Without replace the two run side by side.
  Tween::MoveToX(obj, 1, {.time = 1});
  Tween::MoveToZ(obj, 1, {.time = 1});
  EXPECT_EQ(Tween::Count(obj), 2);
}

TEST_F(Tweening, StopFreezesTheObjectAndOptionallyItsChildrenWithoutCompleting) {
  GameObject& child = world.CreateObject("Child", &obj);
  auto* probe = obj.AddComponent<TweenProbe>();
  Tween::MoveToX(obj, 1, {.time = 1, .onComplete = "Done"});
  Tween::ScaleTo(obj, Vec3(3), {.time = 1, .onComplete = "Done"});
  Tween::MoveToX(child, 1, {.time = 1});
  Run(3);
  // Stop returns how many tweens it ended. The first call takes the object's own two and leaves
  // the child's, which the second call, with children included, then finds.
  EXPECT_EQ(Tween::Stop(obj), 2);
  EXPECT_EQ(Tween::Count(child), 1);
  EXPECT_EQ(Tween::Stop(obj, true), 1);
  const float x = obj.transform.position().x;
  Run(20);
  EXPECT_EQ(obj.transform.position().x, x);
  EXPECT_EQ(probe->completions, 0);
  EXPECT_EQ(world.GetSystem<engine::TweenSystem>()->size(), 0u);
}

TEST_F(Tweening, FreedObjectsTweenIsDroppedWithoutCompletingButHiddenOnesRunOn) {
  GameObject& doomed = world.CreateObject("Doomed");
  auto* listener = obj.AddComponent<TweenProbe>();
  // The completion target stays alive, so a missing "Done" is due to the tweened object being gone
  // and not to a lost listener.
  Tween::MoveToX(doomed, 1, {.time = 0.5f, .onComplete = "Done", .onCompleteTarget = &obj});
  world.Destroy(doomed);
  GameObject& hidden = world.CreateObject("Hidden");
  hidden.SetActive(false);
  Tween::MoveToX(hidden, 1, {.time = 0.5f});
  Run(10);
  EXPECT_EQ(listener->completions, 0);
  EXPECT_EQ(hidden.transform.position().x, 1);
  EXPECT_EQ(world.GetSystem<engine::TweenSystem>()->size(), 0u);
}

TEST_F(Tweening, ValueToSendsEachFramesValueToEveryComponentWithTheOperation) {
  auto* first = obj.AddComponent<TweenProbe>();
  obj.AddComponent<engine::Text>();  // has no such operation: passed over
  auto* second = obj.AddComponent<TweenProbe>();
  Tween::ValueTo(obj, 0, 1, "SetLevel", {.time = 0.4f, .ease = kLinear});
  // Two frames more than the tween needs. The expected list has four values, so neither the
  // starting 0 nor anything after the end is sent.
  Run(6);
  const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1};
  for (auto* probe : {first, second}) {
    ASSERT_EQ(probe->levels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(probe->levels[i], expected[i], 1e-5);
    EXPECT_EQ(probe->levels.back(), 1);
  }
}

TEST_F(Tweening, ColorToTintsTheObjectAndAlphaToFadesItsChildrenToo) {
  auto* text = obj.AddComponent<engine::Text>();
  GameObject& child = world.CreateObject("Child", &obj);
  // The fade must reach a hidden child as well.
  child.SetActive(false);
  auto* childText = child.AddComponent<engine::Text>();
  Tween::ColorTo(obj, {1, 0, 0, 1}, {.time = 1, .ease = kLinear});
  Run(5);
  // The text starts out white, so green goes from 1 to 0 and stands at 0.5 halfway.
  EXPECT_NEAR(text->color.g, 0.5f, 1e-5);
  Run(5);
  EXPECT_EQ(text->color, Color(1, 0, 0, 1));
  EXPECT_EQ(childText->color, Color(1, 1, 1, 1));

  Tween::AlphaTo(obj, 0.25f, {.time = 0.5f, .includeChildren = true});
  Run(5);
  // Red, green and blue keep what ColorTo left; the fade touches alpha alone.
  EXPECT_EQ(text->color, Color(1, 0, 0, 0.25f));
  EXPECT_EQ(childText->color, Color(1, 1, 1, 0.25f));
}

TEST_F(Tweening, AudioToFadesTheSourceVolume) {
  auto* source = obj.AddComponent<engine::AudioSource>();
  source->volume = 0.8f;
  Tween::AudioTo(obj, 0.2f, {.time = 1, .ease = kLinear});
  Run(5);
  // Halfway from 0.8 to 0.2.
  EXPECT_NEAR(source->volume, 0.5f, 1e-5);
  Run(5);
  EXPECT_EQ(source->volume, 0.2f);
}

TEST(TweenOptionNames, EaseAndLoopNamesParseAndAnUnknownEaseWarnsAndFallsBack) {
  std::vector<std::string> warnings;
  engine::log::SetSink([&](engine::log::Level level, std::string_view, std::string_view message) {
    if (level == engine::log::Level::Warn) warnings.emplace_back(message);
  });
  EXPECT_EQ(TweenOptions{.ease = "linear"}.ease.type, EaseType::Linear);
  EXPECT_EQ(TweenOptions{.ease = "easeOutBounce"}.ease.type, EaseType::OutBounce);
  EXPECT_TRUE(warnings.empty());
  // An ease name is looked up while the options are being built, so the warning comes without any
  // tween being started. The fallback is the same curve as the default.
  EXPECT_EQ(TweenOptions{.ease = "easeWobbly"}.ease.type, EaseType::OutExpo);
  EXPECT_EQ(TweenOptions{}.ease.type, EaseType::OutExpo);
  // Removed before the ASSERT that follows, because the sink refers to a local vector.
  engine::log::SetSink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("easeWobbly"), std::string::npos);

  EXPECT_EQ(engine::ParseLoopType("none"), LoopType::None);
  EXPECT_EQ(engine::ParseLoopType("loop"), LoopType::Loop);
  EXPECT_EQ(engine::ParseLoopType("pingPong"), LoopType::PingPong);
  EXPECT_EQ(engine::ParseLoopType("pingpong"), std::nullopt);
}

TEST(TweenWithoutSystem, JumpsToTheEndAndCompletesAtOnceWarningOnlyOnce) {
  int warnings = 0;
  engine::log::SetSink([&](engine::log::Level level, std::string_view, std::string_view) {
    if (level == engine::log::Level::Warn) ++warnings;
  });
  engine::World world;
  GameObject& o = world.CreateObject("A");
  int done = 0;
  // With no system to step it, neither the delay nor the length is waited for: position and
  // callback are both settled within the call.
  Tween::MoveTo(o, {1, 2, 3}, {.time = 2, .delay = 1, .onCompleteCall = [&] { ++done; }});
  Tween::ScaleTo(o, Vec3(4), {.time = 2});
  engine::log::SetSink({});
  EXPECT_EQ(o.transform.position(), Vec3(1, 2, 3));
  EXPECT_EQ(o.transform.localScale(), Vec3(4));
  EXPECT_EQ(done, 1);
  EXPECT_LE(warnings, 1);  // once per run of the program: an earlier test may have had it
  EXPECT_EQ(Tween::Count(o), 0);
}

}  // namespace

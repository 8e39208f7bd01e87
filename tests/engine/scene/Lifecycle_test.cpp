// The order the world calls components in, and its corner cases.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::World;
using testing_support::Recorder;

namespace {

// Drives a World frame by frame and compares the callbacks its components receive with an expected
// sequence. Recorder components write entries such as "A.Update" to one log shared by all objects,
// and small local components switch, destroy or toggle others from inside their own Update.
// Filtered narrows the log to the callbacks a test cares about without changing their order. Since
// the log outlives a single world, it is cleared before each test, and again within a test where
// earlier entries would blur the result.
std::vector<std::string> Filtered(std::initializer_list<const char*> keep) {
  std::vector<std::string> out;
  // The text after the first dot must match in full, so "Update" does not pick up "A.AfterUpdate".
  for (auto& e : Recorder::Log())
    for (const char* k : keep)
      if (e.substr(e.find('.') + 1) == k) out.push_back(e);
  return out;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::Clear(); }
  World world;
};

TEST_F(Lifecycle, OneFrameRunsThePhasesInOrder) {
  world.time.fixedDeltaTime = 0.02f;
  world.CreateObject("A").AddComponent<Recorder>();
  // The frame is exactly one fixed step long, hence the single PhysicsStep in the log. Gui is
  // called twice in the same frame.
  world.Frame(0.02);
  EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"A.Created", "A.Enabled", "A.Start", "A.PhysicsStep", "A.Update",
                                                       "A.AfterUpdate", "A.Gui", "A.Gui"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNeverStartsUntilEnabled) {
  auto& o = world.CreateObject("A");
  auto* r = o.AddComponent<Recorder>();
  r->SetEnabled(false);
  // Drops the calls A received while it was added, so the log below shows what happens after it
  // was disabled.
  Recorder::Clear();
  auto& b = world.CreateObject("B");
  auto rb = std::make_unique<Recorder>();
  // Disabled before it joins the object, so unlike A it is never enabled, but it still gets its
  // Created call.
  rb->SetEnabled(false);
  b.AddComponent(std::move(rb));
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"B.Created"}));
  Recorder::Clear();
  r->SetEnabled(true);
  world.Frame(0.02);
  // Off and on between two frames adds a second Enabled and one Disabled, but no second Start: a
  // component starts once in its life.
  r->SetEnabled(false);
  r->SetEnabled(true);
  world.Frame(0.02);
  EXPECT_EQ(Recorder::Count("A.Start"), 1);
  EXPECT_EQ(Recorder::Count("A.Enabled"), 2);
  EXPECT_EQ(Recorder::Count("A.Disabled"), 1);
}

TEST_F(Lifecycle, ObjectSwitchedOnDuringAFrameStartsBeforeItsFirstUpdate) {
  auto& parent = world.CreateObject("P");
  parent.SetActive(false);
  auto& child = world.CreateObject("C", &parent);
  child.AddComponent<Recorder>();
  world.Frame(0.01);
  EXPECT_TRUE(Recorder::Log().empty()) << "nothing runs on an inactive object, not even OnCreated";

  // Switched on from another component's Update: created and enabled at once, started
  // and updated from the next frame on.
  struct Switcher : engine::Component {
    GameObject* target = nullptr;
    void Update() override {
      Recorder::Log().push_back("Switcher.Update");
      // Clearing the target makes this a one-time switch, so later frames just log the update.
      if (target) target->SetActive(true), target = nullptr;
    }
  };
  world.CreateObject("S").AddComponent<Switcher>()->target = &parent;
  world.Frame(0.01);
  // In the second frame C runs ahead of the switcher, because it joined the world earlier; being
  // switched on later does not move it to the back.
  world.Frame(0.01);
  EXPECT_EQ(Filtered({"Created", "Enabled", "Start", "Update"}),
            (std::vector<std::string>{"Switcher.Update", "C.Created", "C.Enabled", "C.Start", "C.Update",
                                      "Switcher.Update"}));
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationDoesNotRecreate) {
  auto& o = world.CreateObject("A");
  o.AddComponent<Recorder>();
  world.Frame(0.01);
  o.SetActive(false);
  world.Frame(0.01);
  o.SetActive(true);
  world.Frame(0.01);
  EXPECT_EQ(Filtered({"Created", "Enabled", "Disabled", "Start"}),
            (std::vector<std::string>{"A.Created", "A.Enabled", "A.Start", "A.Disabled", "A.Enabled"}));
  // Three frames ran, and the middle one found the object inactive.
  EXPECT_EQ(Recorder::Count("A.Update"), 2);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& a = world.CreateObject("A");
  a.AddComponent<Recorder>();
  world.CreateObject("Child", &a).AddComponent<Recorder>();
  struct Killer : engine::Component {
    GameObject* victim = nullptr;
    void Update() override {
      if (victim) world().Destroy(*victim), victim = nullptr;
    }
  };
  // Created after A and its child, so both have had their update by the time the killer runs in
  // the same frame.
  auto* killer = world.CreateObject("K").AddComponent<Killer>();
  world.Frame(0.01);
  // Taken while A is alive; it tests false once the object is gone, which a plain pointer could
  // not show.
  engine::Ref<GameObject> ref(&a);
  killer->victim = &a;
  Recorder::Clear();
  world.Frame(0.01);
  // A and its child were updated before the killer ran; from the destroy on they get
  // nothing but their disabled and destroyed calls, children first.
  EXPECT_EQ(Filtered({"Update", "Disabled", "Destroyed"}),
            (std::vector<std::string>{"A.Update", "Child.Update", "Child.Disabled", "Child.Destroyed", "A.Disabled",
                                      "A.Destroyed"}));
  EXPECT_FALSE(ref) << "freed at the end of the frame";
  // Searches inactive objects too, so a child that was merely switched off would still be found
  // and fail the test.
  EXPECT_EQ(world.FindIncludingInactive("Child"), nullptr);
}

TEST_F(Lifecycle, DestroyAfterADelayAndDestroyingOneComponent) {
  auto& a = world.CreateObject("A");
  auto* r = a.AddComponent<Recorder>();
  // Due at 0.05 s: after two frames the clock is at 0.04 and A is still there, after the third it
  // is at 0.06 and A is gone.
  world.Destroy(a, 0.05f);
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_NE(world.Find("A"), nullptr);
  world.Frame(0.02);
  EXPECT_EQ(world.Find("A"), nullptr);

  auto& b = world.CreateObject("B");
  b.AddComponent<Recorder>();
  auto* second = b.AddComponent<Recorder>();
  // Both recorders sit on the same object and would log under the same name; the label tells the
  // destroyed one apart from the one that stays.
  second->label = "B2";
  world.Frame(0.01);
  world.Destroy(*second);
  world.Frame(0.01);
  EXPECT_EQ(b.components().size(), 1u);
  EXPECT_TRUE(Recorder::Has("B2.Destroyed"));
  (void)r;
}

TEST_F(Lifecycle, SendMessageReachesEveryComponentWithTheOperation) {
  auto& a = world.CreateObject("A");
  auto* r1 = a.AddComponent<Recorder>();
  auto* r2 = a.AddComponent<Recorder>();
  // The return value counts the components that took the message; a name nobody handles gives 0
  // and is no error.
  EXPECT_EQ(a.SendMessage("Ping"), 2);
  EXPECT_EQ(a.SendMessage("NoSuchOperation"), 0);
  EXPECT_EQ(r1->pings + r2->pings, 2);
  a.SendMessage("PingWith", 7.0f);
  EXPECT_TRUE(Recorder::Has("A.PingWith7"));
}

TEST_F(Lifecycle, CopyingATreeRemapsReferencesIntoTheCopy) {
  auto& root = world.CreateObject("Root");
  auto& child = world.CreateObject("Child", &root);
  auto& outside = world.CreateObject("Outside");
  child.transform.SetLocalPosition({1, 2, 3});
  auto* rec = root.AddComponent<Recorder>();
  // Set after the original logged its Created call, so that call is not under this label. The copy
  // takes the label with it, and "copied.Created" can come only from the copy.
  rec->label = "copied";
  auto* link = root.AddComponent<testing_support::Linker>();
  link->target = &child;
  link->point = &outside.transform;
  link->recorder = rec;
  // One entry inside the tree and one outside, to show that a list is remapped entry by entry.
  link->many = {&child, &outside};
  link->speed = 4;

  GameObject* copy = world.Instantiate(root);
  ASSERT_NE(copy, &root);
  ASSERT_EQ(copy->children().size(), 1u);
  GameObject* copiedChild = copy->children()[0];
  EXPECT_EQ(copiedChild->transform.localPosition(), engine::Vec3(1, 2, 3));
  auto* l = copy->GetComponent<testing_support::Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->speed, 4);
  EXPECT_EQ(l->target.get(), copiedChild) << "inside the tree: points into the copy";
  EXPECT_EQ(l->point.get(), &outside.transform) << "outside the tree: unchanged";
  EXPECT_EQ(l->recorder.get(), copy->GetComponent<Recorder>());
  EXPECT_EQ(l->many[0].get(), copiedChild);
  EXPECT_EQ(l->many[1].get(), &outside);
  EXPECT_EQ(Recorder::Count("copied.Created"), 1) << "the copy is created like any new object";
}

// The per-frame walks keep the order of a walk over every object (objects as they joined,
// each one's components as added) while components join, leave and come back, also from
// inside the walk itself.
TEST_F(Lifecycle, UpdatesFollowObjectOrderWhileComponentsComeAndGo) {
  struct Toggler : engine::Component {
    std::vector<engine::Component*> off, on;
    void Update() override {
      Recorder::Log().push_back("T.Update");
      // All of off is handled before on, so a component in both lists is disabled and enabled
      // again within one Update. The lists are emptied afterwards, so each setting acts for one
      // frame.
      for (auto* c : off) c->SetEnabled(false);
      for (auto* c : on) c->SetEnabled(true);
      off.clear();
      on.clear();
    }
  };
  struct Quiet : engine::Component {};  // no per-frame callbacks at all
  auto& a = world.CreateObject("A");
  a.AddComponent<Recorder>();
  auto& t = world.CreateObject("T");
  t.AddComponent<Quiet>();
  auto* toggler = t.AddComponent<Toggler>();
  auto& b = world.CreateObject("B");
  auto* rb = b.AddComponent<Recorder>();
  auto& c = world.CreateObject("C");
  auto* rc = c.AddComponent<Recorder>();
  world.Frame(0.01);
  auto* late = a.AddComponent<Recorder>();  // added to the first object: runs right after it
  late->label = "A2";
  // Lets the late recorder go through its first frame before the order is measured.
  world.Frame(0.01);
  auto updates = [] {
    std::vector<std::string> out;
    for (auto& e : Recorder::Log())
      if (e.ends_with(".Update")) out.push_back(e);
    return out;
  };
  Recorder::Clear();
  world.Frame(0.01);
  EXPECT_EQ(updates(), (std::vector<std::string>{"A.Update", "A2.Update", "T.Update", "B.Update", "C.Update"}));

  // Ahead of the walk: B switched off is passed over, C switched off and on at once keeps
  // its place. Behind it: A2 switched off and on again is not called a second time.
  toggler->off = {rb, late, rc};
  // A2 and C are in both lists and end up enabled; B is only in off and stays disabled.
  toggler->on = {late, rc};
  Recorder::Clear();
  world.Frame(0.01);
  EXPECT_EQ(updates(), (std::vector<std::string>{"A.Update", "A2.Update", "T.Update", "C.Update"}));
  // The off list is already empty. B comes after T in the walk, so it is updated in the very frame
  // that enables it, in its old place.
  toggler->on = {rb};
  Recorder::Clear();
  world.Frame(0.01);
  EXPECT_EQ(updates(), (std::vector<std::string>{"A.Update", "A2.Update", "T.Update", "B.Update", "C.Update"}));

  // Destroyed mid-frame: gone from every walk, and nothing dangles once it is freed.
  world.Destroy(*rb);
  // One component and one whole object are destroyed between frames; neither may get an update
  // even in the first frame that follows.
  world.Destroy(c);
  Recorder::Clear();
  world.Frame(0.01);
  world.Frame(0.01);
  EXPECT_EQ(Recorder::Count("B.Update"), 0);
  EXPECT_EQ(Recorder::Count("C.Update"), 0);
  EXPECT_EQ(Recorder::Count("A.Update"), 2);
}

}  // namespace

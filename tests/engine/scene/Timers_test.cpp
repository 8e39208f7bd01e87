// Delayed calls, timed routines and physics-step counts against game time.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/Recorder.h"

using engine::World;
using testing_support::Recorder;

namespace {

// Schedules delayed calls and routines on one Recorder, advances the world by frames of fixed
// length and checks what has run by then. Run steps 0.1 s a frame unless told otherwise, so a call
// falls due in the first frame whose time reaches its delay. Results are read from the recorder's
// ping count, from the shared log, and from the world's counts of pending calls and routines,
// which must return to zero. The last test uses worlds of its own to count physics steps.
class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Clear();
    rec = world.CreateObject("A").AddComponent<Recorder>();
  }
  void Run(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  World world;
  Recorder* rec = nullptr;
};

TEST_F(Timers, DelayedCallRunsOnceAfterItsTimeAndTwiceWhenScheduledTwice) {
  rec->Invoke("Ping", 0.25f);
  rec->Invoke("Ping", 0.25f);
  // Two frames make 0.2 s, short of 0.25; the third reaches 0.3 and runs both calls.
  Run(2);
  EXPECT_EQ(rec->pings, 0);
  EXPECT_TRUE(rec->IsInvoking("Ping"));
  Run(1);
  EXPECT_EQ(rec->pings, 2);
  Run(5);
  EXPECT_EQ(rec->pings, 2);
  EXPECT_FALSE(rec->IsInvoking("Ping"));
}

TEST_F(Timers, CancelDropsEveryPendingRunOfThatName) {
  rec->Invoke("Ping", 0.1f);
  rec->Invoke("Ping", 0.5f);
  rec->Invoke("PingWith", 0.1f);
  rec->CancelInvoke("Ping");
  Run(10);
  EXPECT_EQ(rec->pings, 0);
  // The call with the other name survives the cancel, and since Invoke passes no argument, it
  // receives 0.
  EXPECT_TRUE(Recorder::Has("A.PingWith0"));
}

TEST_F(Timers, MethodAndNameReachTheSameDelayedCall) {
  rec->Invoke(&Recorder::Ping, 0.1f);
  EXPECT_TRUE(rec->IsInvoking("Ping"));
  rec->CancelInvoke("Ping");
  EXPECT_FALSE(rec->IsInvoking(&Recorder::Ping));
  rec->Invoke("Ping", 0.1f);
  rec->Invoke(&Recorder::Ping, 0.2f);
  EXPECT_TRUE(rec->IsInvoking(&Recorder::Ping));
  Run(3);
  // The runs at 0.1 and 0.2; the call scheduled first was cancelled and adds nothing.
  EXPECT_EQ(rec->pings, 2);

  // A method no registration names still runs, and is cancelled by its method.
  rec->Invoke(&Recorder::Pong, 0.1f);
  rec->Invoke(&Recorder::Pong, 0.3f);
  // Cancelling another method must leave both Pong calls pending; the one due at 0.1 then runs,
  // and the one due at 0.3 is cancelled in time.
  rec->CancelInvoke(&Recorder::Ping);
  Run(2);
  EXPECT_EQ(Recorder::Count("A.Pong"), 1);
  rec->CancelInvoke(&Recorder::Pong);
  Run(3);
  EXPECT_EQ(Recorder::Count("A.Pong"), 1);
  EXPECT_EQ(world.delayedCalls().size(), 0u);
}

TEST_F(Timers, HiddenObjectStillRunsItsCallsButAFreedOneDoesNot) {
  rec->Invoke("Ping", 0.1f);
  // Hiding does not stop delayed calls, whereas it ends routines for good.
  rec->gameObject().SetActive(false);
  Run(2);
  EXPECT_EQ(rec->pings, 1);

  auto* other = world.CreateObject("B").AddComponent<Recorder>();
  other->Invoke("Ping", 0.1f);
  world.Destroy(other->gameObject());
  Run(3);
  EXPECT_FALSE(Recorder::Has("B.Ping"));
  EXPECT_EQ(world.delayedCalls().size(), 0u);
}

TEST_F(Timers, TimeScaleZeroHoldsCallsAndRoutines) {
  rec->Invoke("Ping", 0.15f);
  auto routine = [](Recorder* r) -> engine::Routine {
    co_await engine::WaitSeconds(0.15);
    r->Note("RoutineDone");
  };
  rec->StartRoutine(routine(rec));
  world.time.timeScale = 0;
  // Fifty frames would be 5 s, but at scale zero no game time passes. Once the scale is back at 1,
  // two frames make 0.2 s, enough for both delays of 0.15.
  Run(50);
  EXPECT_EQ(rec->pings, 0);
  EXPECT_FALSE(Recorder::Has("A.RoutineDone"));
  world.time.timeScale = 1;
  Run(2);
  EXPECT_EQ(rec->pings, 1);
  EXPECT_TRUE(Recorder::Has("A.RoutineDone"));
}

TEST_F(Timers, RoutineRunsToItsFirstWaitAtOnceThenResumesInGameTime) {
  auto routine = [](Recorder* r) -> engine::Routine {
    r->Note("step0");
    co_await engine::NextFrame();
    r->Note("step1");
    co_await engine::WaitSeconds(0.3);
    r->Note("step2");
  };
  rec->StartRoutine(routine(rec));
  EXPECT_TRUE(Recorder::Has("A.step0"));
  Run(1);
  EXPECT_TRUE(Recorder::Has("A.step1"));
  // The wait of 0.3 begins during the first frame, so these two bring it to 0.2 and the next one
  // completes it.
  Run(2);
  EXPECT_FALSE(Recorder::Has("A.step2"));
  Run(1);
  EXPECT_TRUE(Recorder::Has("A.step2"));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Timers, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
  auto forever = [](Recorder* r) -> engine::Routine {
    // Has no end of its own, so the routine can stop only because its object is switched off or
    // destroyed.
    for (;;) {
      co_await engine::NextFrame();
      r->Note("tick");
    }
  };
  rec->StartRoutine(forever(rec));
  Run(2);
  EXPECT_EQ(Recorder::Count("A.tick"), 2);
  rec->gameObject().SetActive(false);
  // Off and on without a frame between: the routine is dropped at the deactivation itself, not at
  // the next frame.
  rec->gameObject().SetActive(true);
  Run(2);
  EXPECT_EQ(Recorder::Count("A.tick"), 2) << "deactivation stopped it for good";

  auto* b = world.CreateObject("B").AddComponent<Recorder>();
  b->StartRoutine(forever(b));
  world.Destroy(b->gameObject());
  Run(3);
  EXPECT_EQ(Recorder::Count("B.tick"), 0);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST(PhysicsSteps, StepsPerFrameFollowGameTime) {
  struct Case {
    double dt;
    int frames;
    // Each case adds up to 1 s of game time, and steps of 0.02 s make that 50 however the frames
    // are cut.
    int expectedSteps;
  } cases[] = {
      {0.02, 50, 50},      // one a frame
      {1.0 / 60, 60, 50},  // 1 s of frames, 50 steps: some frames have none
      {0.05, 20, 50},      // two or three a frame
      {0.01, 100, 50},     // every other frame
  };
  for (const Case& c : cases) {
    World world;
    int steps = 0, maxInFrame = 0;
    struct Counter : engine::Component {
      // Points at the counter outside, so the loop can read it before and after a frame.
      int* steps;
      void PhysicsStep() override { ++*steps; }
    };
    world.CreateObject("C").AddComponent<Counter>()->steps = &steps;
    for (int f = 0; f < c.frames; ++f) {
      int before = steps;
      world.Frame(c.dt);
      maxInFrame = std::max(maxInFrame, steps - before);
    }
    EXPECT_EQ(steps, c.expectedSteps) << "dt " << c.dt;
    // At most the steps that fit into the frame, rounded up, plus one for time carried over: for
    // 0.05 that is 3 + 1 = 4.
    EXPECT_LE(maxInFrame, int(std::ceil(c.dt / 0.02)) + 1) << "dt " << c.dt;
  }
}

}  // namespace

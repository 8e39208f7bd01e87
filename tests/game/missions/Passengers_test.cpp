// Passengers: the list shown and hidden together, the waypoint walk, the animation
// parameters shared by every figure and the visible stride.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/missions/AIWayPointMovement.h"
#include "game/missions/CharacterAnimator.h"
#include "game/missions/PassengersInOut.h"
#include "game/missions/WalkCycle.h"
#include "support/Frames.h"

using namespace harbour;
using engine::Vec3;

namespace {

using testing_support::kDt;

// Each test gets a new fixture and so its own world, but class-wide state such as
// PassengersInOut::Instance and the CharacterAnimator flags is not part of it and carries over
// from one test to the next.
struct PassengerFigures : ::testing::Test {
  engine::World world;
  void SetUp() override { testing_support::InstallHeadlessPlatform(world); }
  void Run(double seconds) { testing_support::Run(world, seconds); }
  // Call this before adding PassengersInOut: the first test reads Chars straight after
  // AddComponent, without running a frame, so passengers must already exist and be tagged by then.
  engine::GameObject& Passenger(const char* name, engine::GameObject* parent = nullptr) {
    auto& p = world.CreateObject(name, parent);
    p.tag = "Passenger";
    return p;
  }
  // The walker stands at the origin, and the waypoints are separate unparented objects, so they
  // don't move along with it. It keeps only pointers to their transforms; the world owns the
  // marks.
  AIWayPointMovement* Walker(std::vector<Vec3> points) {
    auto& o = world.CreateObject("Walker");
    auto* w = o.AddComponent<AIWayPointMovement>();
    for (Vec3 p : points) {
      auto& mark = world.CreateObject("Waypoint");
      mark.transform.SetPosition(p);
      w->_WayPoints.push_back(&mark.transform);
    }
    return w;
  }
};

// --- the list of passengers

TEST_F(PassengerFigures, ShowAndHideAllAtStopZeroOnly) {
  auto& a = Passenger("A");
  auto& b = Passenger("B");
  auto& late = Passenger("Late");
  late.SetActive(false);  // inactive at creation: not in the list
  auto* list = world.CreateObject("Passengers").AddComponent<PassengersInOut>();
  ASSERT_EQ(PassengersInOut::Instance, list);
  ASSERT_EQ(list->Chars.size(), 2u);
  // The tween lasts 5 s and only one frame runs, so it is still under way when MensAbsent(0) is
  // called. A finished tween would make the zero count below prove nothing.
  engine::Tween::MoveTo(a, {0, 0, 10}, {.time = 5});
  world.Frame(kDt);

  list->MensAbsent(1);
  list->BackFromShip(0);
  list->GoIntoShip(0);
  EXPECT_TRUE(a.activeSelf() && b.activeSelf()) << "other stops and the notifications change nothing";
  list->MensAbsent(0);
  EXPECT_FALSE(a.activeSelf() || b.activeSelf());
  EXPECT_EQ(engine::Tween::Count(a), 0) << "its walk tweens stopped";
  list->MensPresent(1);
  EXPECT_FALSE(a.activeSelf() || b.activeSelf());
  list->MensPresent(0);
  EXPECT_TRUE(a.activeSelf() && b.activeSelf());
  EXPECT_FALSE(late.activeSelf());
}

TEST_F(PassengerFigures, APassengerInAHiddenGroupStaysInvisible) {
  auto& group = world.CreateObject("CharsIn");
  auto& p = Passenger("A", &group);
  auto* list = world.CreateObject("Passengers").AddComponent<PassengersInOut>();
  // The group is hidden only after the list exists, so the passenger was still active when the
  // list was filled. MensPresent then sets the passenger's own flag and leaves its parent alone.
  group.SetActive(false);
  list->MensAbsent(0);
  list->MensPresent(0);
  EXPECT_TRUE(p.activeSelf());
  EXPECT_FALSE(p.activeInHierarchy()) << "the group decides";
}

// --- walking the waypoints

TEST_F(PassengerFigures, WalkerMovesAtItsSpeedAndStaysOnTheLastWaypoint) {
  auto* w = Walker({{0, 0, 0.5f}, {0, 0, 4}, {3, 0, 4}});
  world.Frame(kDt);
  EXPECT_EQ(w->waypointID, 0) << "not started: stands still";
  w->mb_IsStart = true;
  world.Frame(kDt);
  EXPECT_EQ(w->waypointID, 1) << "the first waypoint is within the arrival radius";
  // A single started frame both advances the index and moves the walker a full step, so arriving
  // costs no frame of standing still.
  EXPECT_NEAR(w->gameObject().transform.position().z, 2 * kDt, 1e-4) << "2 units a second toward the next";
  // The path is at most 4 + 3 = 7 units, or 3.5 s at 2 units a second, so 4 s is enough to arrive.
  Run(4);
  EXPECT_EQ(w->waypointID, 2);
  EXPECT_NEAR(glm::distance(w->gameObject().transform.position(), Vec3(3, 0, 4)), 0, 1e-4) << "no overshoot";
  Run(1);
  EXPECT_EQ(w->waypointID, 2) << "kept at the last index";
  EXPECT_NEAR(glm::distance(w->gameObject().transform.position(), Vec3(3, 0, 4)), 0, 1e-4);
}

TEST_F(PassengerFigures, WalkerFacesItsPathAndRestartsWhereItStopped) {
  auto* w = Walker({{0, 0, 10}, {10, 0, 10}});
  w->mb_IsOrientToPath = true;
  w->mb_IsStart = true;
  Run(1);
  EXPECT_NEAR(glm::distance(w->gameObject().transform.forward(), Vec3(0, 0, 1)), 0, 1e-4);
  w->mb_IsStart = false;
  Run(1);
  Vec3 held = w->gameObject().transform.position();
  EXPECT_NEAR(held.z, 2, 0.05) << "stopped where it was";
  w->mb_IsStart = true;
  // From z = 2, five more seconds cover 10 units: about 8 to the first waypoint, the rest toward
  // the second. The walker is thus still under way, and the direction to its target is well
  // defined.
  Run(5);
  EXPECT_EQ(w->waypointID, 1) << "continues from its current waypoint";
  // Measured from where the walker is, not taken as plain +x, because it turns inside the arrival
  // radius and so cuts the corner.
  Vec3 ahead = glm::normalize(Vec3(10, 0, 10) - w->gameObject().transform.position());
  EXPECT_NEAR(glm::distance(w->gameObject().transform.forward(), ahead), 0, 1e-3) << "turned to the next one";

  w->OnRequestToSetInitialPosition();
  EXPECT_EQ(w->waypointID, 0);
  EXPECT_FALSE(w->mb_IsStart);
  // The reset goes to the first waypoint, not to the origin where the walker was created.
  EXPECT_EQ(w->gameObject().transform.position(), Vec3(0, 0, 10));
}

// --- animation parameters

TEST_F(PassengerFigures, AnimationCallsOnOneFigureSwitchEveryFigure) {
  // These flags are static, so values left by another test would steer the first frame here.
  CharacterAnimator::walk = CharacterAnimator::idle = CharacterAnimator::run = false;
  std::vector<engine::Animator*> controllers;
  std::vector<CharacterAnimator*> figures;
  for (const char* name : {"A", "B"}) {
    auto& f = world.CreateObject(name);
    controllers.push_back(f.AddComponent<engine::Animator>());
    figures.push_back(f.AddComponent<CharacterAnimator>());
  }
  // A 2 is planted so that the 0 below must have been written by the figure during the frame.
  controllers[1]->SetInteger("IdleWalkRun", 2);
  world.Frame(kDt);
  EXPECT_EQ(controllers[1]->GetInteger("IdleWalkRun"), 0) << "no flag set: the figure keeps its own motion, 0 at start";

  // The variant is set at once on the caller's own animator, while the motion reaches both figures
  // through the shared flags on the next frame.
  figures[0]->HumanBeingAICall();
  EXPECT_EQ(controllers[0]->GetInteger("IdleNumber"), 100);
  EXPECT_EQ(controllers[1]->GetInteger("IdleNumber"), 0) << "the variant is the caller's own";
  world.Frame(kDt);
  for (auto* c : controllers) EXPECT_EQ(c->GetInteger("IdleWalkRun"), 1);

  // Run beats walk, so getting 2 here means the call also cleared the run flag left by the
  // previous one.
  figures[1]->ResetAnimatorWalk();
  world.Frame(kDt);
  for (auto* c : controllers) EXPECT_EQ(c->GetInteger("IdleWalkRun"), 2);
  EXPECT_EQ(controllers[1]->GetInteger("IdleNumber"), 100);

  // The 7 sits on figure 0 while figure 1 asks for idle, so only the shared flag can clear it.
  controllers[0]->SetInteger("IdleNumber", 7);
  figures[1]->ResetAnimatorIdle();
  world.Frame(kDt);
  for (auto* c : controllers) {
    EXPECT_EQ(c->GetInteger("IdleWalkRun"), 0);
    EXPECT_EQ(c->GetInteger("IdleNumber"), 0) << "idle resets every figure's variant each frame";
  }

  // Several flags at once: run beats idle beats walk.
  struct Case {
    bool walk, idle, run;
    int expected;
  } cases[] = {{true, true, false, 0}, {false, true, true, 1}, {true, false, true, 1}, {true, true, true, 1}};
  for (auto c : cases) {
    CharacterAnimator::walk = c.walk;
    CharacterAnimator::idle = c.idle;
    CharacterAnimator::run = c.run;
    world.Frame(kDt);
    EXPECT_EQ(controllers[0]->GetInteger("IdleWalkRun"), c.expected) << c.walk << c.idle << c.run;
  }

  CharacterAnimator::walk = CharacterAnimator::idle = CharacterAnimator::run = false;
  for (int i = 0; i < 50; ++i) {
    // Read back without running a frame, so no per-frame update can overwrite the drawn number.
    // Both 0 and 10 are allowed.
    figures[0]->SetRandomIdleNumber();
    int n = controllers[0]->GetInteger("IdleNumber");
    ASSERT_TRUE(n >= 0 && n <= 10) << n;
  }
}

// --- the visible stride

TEST_F(PassengerFigures, WalkingSwingsTheLimbsAndStandingSettlesThem) {
  auto& figure = world.CreateObject("Figure");
  const char* names[] = {"LegL", "LegR", "ArmL", "ArmR"};
  std::vector<engine::GameObject*> limbs;
  for (const char* n : names) limbs.push_back(&world.CreateObject(n, &figure));
  auto* stride = figure.AddComponent<WalkCycle>();
  auto* w = figure.AddComponent<AIWayPointMovement>();
  auto& far = world.CreateObject("Far");
  far.transform.SetPosition({0, 0, 6});
  w->_WayPoints = {&far.transform};
  // A small radius makes the walker stop close to z = 6, about 3 s away at 2 units a second.
  w->_fWayPointRadius = 0.1f;
  w->mb_IsStart = true;
  // Euler angles may come back as 0 to 360, so a backward swing of 10 degrees reads 350. This maps
  // it to -10 so that signs can be compared.
  auto pitch = [](engine::GameObject* limb) {
    float x = limb->transform.localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  };
  float legMax = 0, armMax = 0;
  bool opposite = true;
  for (int i = 0; i < 120; ++i) {  // two seconds, four metres: over three strides
    world.Frame(kDt);
    float l = pitch(limbs[0]), r = pitch(limbs[1]), al = pitch(limbs[2]);
    legMax = std::max(legMax, std::abs(l));
    armMax = std::max(armMax, std::abs(al));
    // Angles within 1 degree of upright are skipped, since the sign means little as the limbs pass
    // each other.
    if (std::abs(l) > 1) opposite = opposite && (l > 0) != (r > 0) && (l > 0) != (al > 0);
  }
  EXPECT_GT(stride->swing(), 0.9f);
  EXPECT_GT(legMax, 20) << "a stride big enough to see";
  EXPECT_GT(armMax, 15);
  EXPECT_TRUE(opposite) << "legs against each other, each arm against its leg";

  Run(3);  // arrived at 3 s and stands there
  EXPECT_LT(stride->swing(), 0.01f);
  for (auto* limb : limbs) EXPECT_LT(std::abs(pitch(limb)), 0.5f) << limb->name;

  // Long at rest, the limbs hold still; one turned by something else is put back at once.
  Run(15);
  // The swing fades toward zero and need not reach it exactly, hence a tiny bound instead of
  // equality.
  EXPECT_LT(stride->swing(), 1e-30f);
  // The resting pose is recorded rather than assumed, and the exact comparison below shows it is
  // written again even with almost no swing left.
  const engine::Quat rest = limbs[0]->transform.localRotation();
  limbs[0]->transform.SetLocalEulerAngles({40, 0, 0});
  world.Frame(kDt);
  EXPECT_TRUE(limbs[0]->transform.localRotation() == rest);
}

TEST_F(PassengerFigures, AFigureWithoutLimbsOrMotionIsLeftAlone) {
  auto& figure = world.CreateObject("Figure");
  auto* stride = figure.AddComponent<WalkCycle>();
  Run(0.5);
  EXPECT_EQ(stride->swing(), 0);
  // The jump of one unit counts as movement, so the stride code runs with no limbs to turn.
  figure.transform.SetPosition({0, 0, 1});
  EXPECT_NO_THROW(Run(0.5));
}

}  // namespace

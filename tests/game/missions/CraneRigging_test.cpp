// The crane's rigging: wherever the hook goes, the trolley stays on its rail right above it
// and the cables reach from the trolley down to the hook.
#include "game/missions/CraneRigging.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace harbour;
using engine::Vec3;

namespace {

TEST(CraneRigging, TrolleyFollowsTheHookAlongTheRailAndTheCablesSpanTheGap) {
  engine::World world;
  engine::GameObject& crane = world.CreateObject("Crane");
  crane.transform.SetPosition({100, 0, 50});
  crane.transform.SetEulerAngles({0, 90, 0});  // turned: the rig works in the crane's own frame
  engine::GameObject& hook = world.CreateObject("Hook", &crane);
  engine::GameObject& trolley = world.CreateObject("Trolley", &crane);
  engine::GameObject& cable = world.CreateObject("Cable", &crane);
  hook.transform.SetLocalPosition({-6, 17, 0});
  trolley.transform.SetLocalPosition({-6, 24, 0});
  auto* rig = crane.AddComponent<CraneRigging>();
  rig->Hook = &hook;
  rig->Trolley = &trolley;
  rig->Cable = &cable;
  rig->cableTop = -0.5f;
  rig->cableBottom = 1;

  struct Step {
    Vec3 hook;
    float cableLength;
  } steps[] = {{{-6, 17, 0}, 5.5f}, {{-20, 25, 1}, 0.01f}, {{-30, 12, -2}, 10.5f}};
  for (const Step& s : steps) {
    hook.transform.SetLocalPosition(s.hook);
    world.Frame(1.0 / 60);
    EXPECT_LT(glm::length(trolley.transform.localPosition() - Vec3(s.hook.x, 24, s.hook.z)), 1e-4f);
    EXPECT_LT(glm::length(cable.transform.localPosition() - Vec3(s.hook.x, 23.5f, s.hook.z)), 1e-4f);
    EXPECT_NEAR(cable.transform.localScale().y, s.cableLength, 1e-4f) << "never shorter than a sliver";
  }
}

}  // namespace

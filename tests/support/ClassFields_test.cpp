// Putting every class-wide field back as a fresh process has it, from the registry's list.
#include "support/ClassFields.h"

#include <gtest/gtest.h>

#include "game/level/GameManager.h"
#include "game/menu/watchvideo.h"
#include "game/state/StaticVariables.h"

namespace {

TEST(ClassFields, ResetPutsEveryRegisteredFieldBack) {
  harbour::StaticVariables::my_levelSelected = 7;
  harbour::StaticVariables::sv_LoadScene = "Somewhere";
  harbour::GameManager::AllStarsCollected = true;
  harbour::watchvideo::ShipPosi = {1, 2, 3};
  testing_support::ResetClassFields();
  EXPECT_EQ(harbour::StaticVariables::my_levelSelected, 0);
  EXPECT_EQ(harbour::StaticVariables::sv_LoadScene, "");
  EXPECT_FALSE(harbour::GameManager::AllStarsCollected);
  EXPECT_EQ(harbour::watchvideo::ShipPosi, engine::Vec3(0));
}

}  // namespace

// Finger numbers: the wheel and the lever each keep their finger while both are held.
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

using engine::FingerNumbers;

TEST(FingerNumbers, LowestFreeNumberKeptUntilRelease) {
  FingerNumbers f;
  EXPECT_EQ(f.For(901, true, false), 0);
  EXPECT_EQ(f.For(77, true, false), 1);
  EXPECT_EQ(f.For(901, false, false), 0);  // moves keep their number
  EXPECT_EQ(f.For(5, false, false), -1);   // a point never pressed has none
  f.Release(901);
  EXPECT_EQ(f.For(77, false, false), 1);  // the other finger is not renumbered
  EXPECT_EQ(f.For(3, true, true), 2);     // 0 is the mouse's while its button is down
  EXPECT_EQ(f.For(4, true, false), 0);
}

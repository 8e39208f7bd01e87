// The envelope's shape at its corners: no jumps at key-up, silence after the release.
#include "tools/sounds/Envelope.h"

#include <gtest/gtest.h>

using namespace sounds;

namespace {

TEST(Adsr, FollowsItsStagesAndEndsSilent) {
  Adsr e{0.1, 0.2, 0.5f, 0.4};
  EXPECT_FLOAT_EQ(e.At(0, 1), 0);
  EXPECT_FLOAT_EQ(e.At(0.05, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.At(0.1, 1), 1);
  EXPECT_FLOAT_EQ(e.At(0.3, 1), 0.5f);  // decayed to sustain
  EXPECT_FLOAT_EQ(e.At(0.9, 1), 0.5f);
  EXPECT_NEAR(e.At(1.4, 1), 0, 1e-6);
  EXPECT_FLOAT_EQ(e.At(5, 1), 0);
  EXPECT_DOUBLE_EQ(e.Length(1), 1.4);
}

TEST(Adsr, KeyUpNeverJumps) {
  // Released during the attack, the decay, and the sustain.
  Adsr e{0.1, 0.2, 0.5f, 0.4};
  for (double gate : {0.03, 0.15, 0.8}) {
    float before = e.At(gate - 1e-6, gate), after = e.At(gate + 1e-6, gate);
    EXPECT_NEAR(before, after, 1e-3) << "gate " << gate;
    EXPECT_GT(after, 0) << "gate " << gate;
  }
}

}  // namespace

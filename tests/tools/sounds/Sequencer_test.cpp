// Scale degrees to notes, and where a sequencer puts sound: loops wrap their tails round,
// one-shots cut them off.
#include "tools/sounds/Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sounds;

namespace {

TEST(Scale, DegreesCountOctavesBothWays) {
  const Scale c = Scale::Major(60), a = Scale::HarmonicMinor(57);
  struct Case {
    const Scale& scale;
    int degree, midi;
  } cases[] = {
      {c, 0, 60},  {c, 2, 64},  {c, 6, 71},   {c, 7, 72}, {c, 9, 76},  {c, 14, 84}, {c, -1, 59}, {c, -3, 55},
      {c, -7, 48}, {c, -8, 47}, {c, -15, 35}, {a, 6, 68}, {a, -1, 56}, {a, 2, 60},  // the raised seventh, G#
  };
  for (const Case& k : cases) EXPECT_EQ(k.scale.Midi(k.degree), k.midi) << "degree " << k.degree;
  EXPECT_DOUBLE_EQ(Frequency(69), 440);
  EXPECT_NEAR(Frequency(60), 261.6256, 1e-4);
}

TEST(Sequencer, PhraseSkipsRestsButKeepsTheirTime) {
  auto notes = Phrase(2, {{0, 1}, {kRest, 0.5}, {4, 1.5}, {7, 1}});
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[1].degree, 4);
  EXPECT_DOUBLE_EQ(notes[1].beat, 3.5);
  EXPECT_DOUBLE_EQ(notes[2].beat, 5);
}

TEST(Sequencer, LoopsWrapTailsRoundAndOneShotsCutThem) {
  Sound click(100);
  for (std::size_t i = 0; i < click.size(); ++i) click[i] = 1;
  // 120 bpm: a beat is 11025 samples; a two-beat piece is 22050.
  Sequencer loop = Sequencer::Loop(120, 2), once = Sequencer::OneShot(120, 2, 0);
  ASSERT_EQ(loop.sound().size(), 22050u);
  const std::size_t at = loop.SampleAt(2) - 40;  // 60 of the 100 samples run past the end
  loop.Hit(click, 2 - 40.0 / 11025, 0.5f);
  once.Hit(click, 2 - 40.0 / 11025, 0.5f);
  EXPECT_EQ(loop.SampleAt(2 - 40.0 / 11025), at);
  EXPECT_FLOAT_EQ(loop.sound()[at], 0.5f);
  EXPECT_FLOAT_EQ(loop.sound()[59], 0.5f);
  EXPECT_FLOAT_EQ(loop.sound()[60], 0.0f);
  EXPECT_FLOAT_EQ(once.sound()[at], 0.5f);
  EXPECT_FLOAT_EQ(once.sound()[0], 0.0f);
}

TEST(Sequencer, NotesHoldTheirGateAndRingTheirRelease) {
  std::vector<double> gates;
  Instrument probe = [&](double, double gate) {
    gates.push_back(gate);
    return Sound(10);
  };
  Sequencer s = Sequencer::OneShot(60, 4, 1);  // one second a beat
  EXPECT_EQ(s.sound().size(), std::size_t(5 * kRate));
  s.Add(probe, Scale::Major(60), Phrase(0, {{0, 1}, {kRest, 1}, {2, 2}}), 1, 0.5);
  ASSERT_EQ(gates.size(), 2u);
  EXPECT_DOUBLE_EQ(gates[0], 0.5);
  EXPECT_DOUBLE_EQ(gates[1], 1.0);
}

}  // namespace

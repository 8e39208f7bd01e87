// The daily gift's rule on a wall clock the test moves by hand.
#include "game/menu/DailyBonusTimer.h"

#include <gtest/gtest.h>

#include "engine/core/LocalClock.h"
#include "engine/prefs/PrefStore.h"

using engine::LocalClock;
using engine::LocalTime;
using engine::PrefStore;
using harbour::DailyBonusTimer;

namespace {

// The clock starts at nine in the morning and moves only when a test changes seconds, so each step
// of time is exact and the tests never wait.
struct DailyBonusTimerTest : ::testing::Test {
  double seconds = 0;
  void SetUp() override {
    PrefStore::OpenInMemory();
    LocalClock::Start(*LocalTime::Parse("2026-12-24T09:00:00"), [this] { return seconds; });
  }
  void TearDown() override {
    // The clock's function holds a pointer to this fixture, so it has to be replaced before the
    // fixture is destroyed.
    LocalClock::UseDevice();
    PrefStore::Close();
  }
};

TEST_F(DailyBonusTimerTest, ANewPlayerIsDueOneGiftAndAPressInTheSameSecondPaysNothingMore) {
  EXPECT_EQ(DailyBonusTimer::CheckDailyCoins(), 1000);
  EXPECT_EQ(DailyBonusTimer::CheckDailyCoins(), 1000) << "asking pays nothing";
  EXPECT_EQ(DailyBonusTimer::AddDailyCoins(), 1000);
  EXPECT_EQ(PrefStore::GetInt("DayKey"), 1);
  EXPECT_EQ(PrefStore::GetString("DailyCoins"), "2026-12-24T09:00:00");
  EXPECT_EQ(DailyBonusTimer::AddDailyCoins(), 0) << "a second press at once";
  // 86400 - 61 = 86339 s is still short of a day and pays nothing; the gift is due again at
  // exactly 86400 s.
  seconds = 24 * 3600 - 61;
  EXPECT_EQ(DailyBonusTimer::CheckDailyCoins(), 0) << "23 h 59 min";
  seconds = 24 * 3600;
  EXPECT_EQ(DailyBonusTimer::CheckDailyCoins(), 1000);
  EXPECT_EQ(DailyBonusTimer::AddDailyCoins(), 1000);
  EXPECT_EQ(PrefStore::GetInt("DayKey"), 2);
}

TEST_F(DailyBonusTimerTest, AStoredMomentThatCannotBeReadDelaysTheNextGiftByADay) {
  PrefStore::SetString("DailyCoins", "yesterday-ish");
  // The count of gifts goes on from 3 to 4: a bad moment costs a day of waiting, not the progress.
  PrefStore::SetInt("DayKey", 3);
  EXPECT_EQ(DailyBonusTimer::CheckDailyCoins(), 0);
  seconds = 24 * 3600;
  EXPECT_EQ(DailyBonusTimer::AddDailyCoins(), 1000);
  EXPECT_EQ(PrefStore::GetInt("DayKey"), 4);
}

}  // namespace

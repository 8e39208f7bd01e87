// The wall clock: its text form, date arithmetic across months and leap years, and a run
// started at a chosen moment.
#include "engine/core/LocalClock.h"

#include <gtest/gtest.h>

#include "engine/app/Options.h"

using engine::LocalClock;
using engine::LocalTime;

namespace {

TEST(LocalClock, TextAndSecondsRoundTripAcrossMonthsAndLeapYears) {
  // The dates sit on edges: a leap day, the end of a year, and 1 March 2100, a year that divides
  // by 4 but is not a leap year.
  for (const char* text :
       {"2026-12-24T09:00:00", "2028-02-29T23:59:59", "1999-12-31T00:00:01", "2100-03-01T12:30:00"}) {
    auto t = LocalTime::Parse(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->Text(), text);
    EXPECT_EQ(LocalTime::FromSeconds(t->Seconds()), *t) << text;
  }
  auto eve = *LocalTime::Parse("2026-12-24T09:00:00");
  // Eight days of 86400 seconds from 24 December pass the 31st and land on 1 January of the next
  // year.
  EXPECT_EQ(LocalTime::FromSeconds(eve.Seconds() + 8 * 86400).Text(), "2027-01-01T09:00:00");
  EXPECT_EQ(LocalTime::Parse("2028-03-01T00:00:00")->Seconds() - LocalTime::Parse("2028-02-28T00:00:00")->Seconds(),
            2 * 86400)
      << "2028 has a 29th of February";
}

TEST(LocalClock, RefusesTextThatIsNotADateAndTime) {
  // Besides wrong shapes, the list has well-formed text with impossible values: month 13, 29
  // February in a common year, 31 April and hour 24. The last entry is right except for one digit
  // too many.
  for (const char* bad : {"", "2026-12-24", "2026-12-24 09:00:00", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
                          "2026-04-31T00:00:00", "2026-12-24T24:00:00", "2026-12-24T09:00:0x", "2026-12-24T09:00:001"})
    EXPECT_FALSE(LocalTime::Parse(bad)) << bad;
}

TEST(LocalClock, ASetClockRunsOnFromItsStartAndTheRunnerOptionReadsIt) {
  double elapsed = 0;
  // The callback reads the local variable by reference, so assigning to it moves the clock without
  // any waiting.
  LocalClock::Start(*LocalTime::Parse("2026-12-24T09:00:00"), [&] { return elapsed; });
  // 3661.7 seconds are 1 hour, 1 minute and 1.7 seconds; the fraction is dropped, which gives
  // 10:01:01.
  elapsed = 3661.7;
  EXPECT_EQ(LocalClock::Now().Text(), "2026-12-24T10:01:01");
  // The clock is shared, and the callback refers to a local of this test, so the device clock is
  // put back before the test ends.
  LocalClock::UseDevice();
  EXPECT_FALSE(LocalClock::set());

  std::string error;
  const char* good[] = {"harbour", "--now", "2026-12-24T09:00:00"};
  auto o = engine::ParseOptions(3, good, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->now->Text(), "2026-12-24T09:00:00");
  const char* bad[] = {"harbour", "--now", "tomorrow"};
  EXPECT_FALSE(engine::ParseOptions(3, bad, error));
  EXPECT_NE(error.find("--now takes a local date and time"), std::string::npos) << error;
}

}  // namespace

#pragma once
// The date and time on the device's wall clock, in local time, for things a player counts in
// days (a daily gift). It is whatever the device says: it can jump forward or back when the
// player sets it. A run can start the clock at a chosen moment instead (the runner's --now);
// it then moves on with the run's unscaled seconds, so scripted runs replay exactly.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;

  // Seconds since 1970-01-01 00:00:00 on the same wall clock (no time zones, no leap
  // seconds), so the difference of two readings is the time the clock moved between them.
  long long Seconds() const;
  static LocalTime FromSeconds(long long seconds);

  // "2026-12-24T09:00:00"; Parse reads that form back and refuses anything else,
  // including dates that do not exist.
  std::string Text() const;
  static std::optional<LocalTime> Parse(std::string_view text);

  bool operator==(const LocalTime&) const = default;
};

class LocalClock {
 public:
  static LocalTime Now();
  // From now on Now() is `start` plus the seconds `elapsed` reports.
  static void Start(LocalTime start, std::function<double()> elapsed);
  // Back to the device's clock.
  static void UseDevice();
  static bool set() { return bool(elapsed_); }

 private:
  static LocalTime start_;
  static std::function<double()> elapsed_;
};

}  // namespace engine

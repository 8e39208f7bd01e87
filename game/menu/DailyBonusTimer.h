#pragma once
// The daily gift's rule and its saved state. A gift is due on a new player's first check,
// then whenever a day has passed since the last one was paid, fifteen gifts in all; days
// missed are not paid twice. The days are counted on the bonus clock: the device's wall
// clock as this game has seen it, which moves on with the wall clock but never back. A wall
// clock set back therefore pays nothing, and the time it runs on from there still counts, so
// the gift is never locked away for the length of the jump; setting it forward again only
// counts the time beyond what the bonus clock had already reached.
#include <array>
#include <optional>
#include <string>

#include "engine/core/LocalClock.h"

namespace harbour {

struct DailyBonusTimer {
  static std::optional<engine::LocalTime> lasttime;  // the last payment made in this process
  static std::string keyy;                           // "DailyCoins"
  static std::array<int, 15> daycoins;               // the gift for each day, by "DayKey"

  static int GetCurrentDay();
  // The bonus clock now minus the last payment's moment; zero when nothing was paid yet.
  static long long GetFromLastTimer();
  // Stores the bonus clock now as the last payment's moment.
  static void StartTimer();
  // The amount due now (0: none); changes nothing but the bonus clock's reading.
  static int CheckDailyCoins();
  // Pays: the amount due now, recorded as paid.
  static int AddDailyCoins();

  // The bonus clock after taking a reading of the wall clock.
  static engine::LocalTime Observe();
};

}  // namespace harbour

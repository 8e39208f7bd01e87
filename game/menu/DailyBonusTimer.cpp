/*
 * Decides when the next daily gift is due, using a bonus clock kept in the preferences beside the
 * wall clock. Observe moves that clock on and stores it, Due compares it with the last payment,
 * and AddDailyCoins advances the day and restamps the payment when something is due. All of this
 * state lives in the preferences, so it carries over between runs.
 */
#include "game/menu/DailyBonusTimer.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace harbour {

std::optional<engine::LocalTime> DailyBonusTimer::lasttime;
std::string DailyBonusTimer::keyy = keys::kDailyCoins;
std::array<int, 15> DailyBonusTimer::daycoins = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
                                                 1000, 1000, 1000, 1000, 1000, 1000, 1000};

namespace {

constexpr long long kDay = 24 * 60 * 60;
constexpr int kLastDay = 15;

using engine::LocalTime;
using engine::PrefStore;

std::optional<LocalTime> Stored(const char* key) { return LocalTime::Parse(PrefStore::GetString(key)); }

// The amount due on the bonus clock `now`; a stored payment moment that cannot be read is
// put at `now`, so the next gift comes a day later instead of never.
int Due(const LocalTime& now) {
  // The stored day counts gifts already paid and doubles as the index into daycoins: 0 to 14 are
  // valid, and at 15 the gifts are finished.
  int day = PrefStore::GetInt(keys::kDayKey);
  if (day >= kLastDay || day < 0) return 0;
  // No payment on record means the first gift is due at once.
  if (!PrefStore::HasKey(keys::kDailyCoins)) return DailyBonusTimer::daycoins[size_t(day)];
  std::optional<LocalTime> paid = Stored(keys::kDailyCoins);
  if (!paid) {
    LOG_WARN("menu", "the last daily gift's moment \"%s\" cannot be read; the next one comes in a day",
             PrefStore::GetString(keys::kDailyCoins).c_str());
    PrefStore::SetString(keys::kDailyCoins, now.Text());
    return 0;
  }
  // Exactly 86400 seconds after the last payment is enough; 86399 still gives 0.
  return now.Seconds() - paid->Seconds() >= kDay ? DailyBonusTimer::daycoins[size_t(day)] : 0;
}

}  // namespace

// While both stored moments can be read, the result never falls below the stored clock. Say clock
// and last look are both at 1000 and the wall clock is set back to 400: the result stays 1000 and
// 400 is stored as seen. At wall time 460 the 60 seconds gained are added, giving 1060. If either
// moment is unreadable, the clock restarts from the wall time.
LocalTime DailyBonusTimer::Observe() {
  LocalTime wall = engine::LocalClock::Now();
  std::optional<LocalTime> clock = Stored(keys::kDailyClock), seen = Stored(keys::kDailyClockSeen);
  long long bonus = wall.Seconds();
  if (clock && seen) {
    bonus = clock->Seconds();
    if (wall.Seconds() >= bonus)
      bonus = wall.Seconds();  // the wall clock is at or past the bonus clock: follow it
    else if (wall.Seconds() > seen->Seconds())
      bonus += wall.Seconds() - seen->Seconds();  // behind, but running on since the last look
  }
  LocalTime now = LocalTime::FromSeconds(bonus);
  PrefStore::SetString(keys::kDailyClock, now.Text());
  PrefStore::SetString(keys::kDailyClockSeen, wall.Text());
  return now;
}

int DailyBonusTimer::GetCurrentDay() { return PrefStore::GetInt(keys::kDayKey); }

long long DailyBonusTimer::GetFromLastTimer() {
  std::optional<LocalTime> paid = Stored(keys::kDailyCoins);
  if (!paid) return 0;
  return Observe().Seconds() - paid->Seconds();
}

void DailyBonusTimer::StartTimer() {
  LocalTime now = Observe();
  lasttime = now;
  // Due reads the payment under keys::kDailyCoins, so keyy must keep that value for the stamp to
  // count.
  PrefStore::SetString(keyy, now.Text());
}

// Pays nothing, yet still writes both clock preferences through Observe.
int DailyBonusTimer::CheckDailyCoins() { return Due(Observe()); }

int DailyBonusTimer::AddDailyCoins() {
  int amount = Due(Observe());
  // Returning before the day moves on means an early call costs no gift. After a payment the
  // elapsed time restarts from zero, so an immediate second call gets 0.
  if (amount <= 0) return 0;
  PrefStore::SetInt(keys::kDayKey, PrefStore::GetInt(keys::kDayKey) + 1);
  StartTimer();
  return amount;
}

ENGINE_STATICS(DailyBonusTimer) {
  r.Static("keyy", &DailyBonusTimer::keyy);
  r.Static("daycoins", &DailyBonusTimer::daycoins);
}

}  // namespace harbour

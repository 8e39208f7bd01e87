/*
 * Converts between calendar dates and a count of seconds, and answers what time it is now. Both
 * directions go through a day count, so Parse can catch impossible dates by a round trip. One
 * start time and one elapsed function are shared by the whole program: while the function is set,
 * Now computes from the pair, otherwise it reads the device.
 */
#include "engine/core/LocalClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back.
long long DaysFromCivil(int y, int m, int d) {
  // Years run from March here, so a leap day is the last day of its year. 1970-01-01 becomes year
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  // Subtracting 146096 first makes the truncating division round down for days before era 0.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// Plain division rounds towards zero. One second before 1970 must give day -1, leaving 86399
// seconds (23:59:59), not day 0 with a negative rest.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

LocalTime LocalClock::start_;
std::function<double()> LocalClock::elapsed_;

long long LocalTime::Seconds() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600LL + minute * 60LL + second;
}

LocalTime LocalTime::FromSeconds(long long seconds) {
  LocalTime t;
  long long days = FloorDiv(seconds, 86400);
  long long rest = seconds - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = int(rest / 3600);
  t.minute = int(rest / 60 % 60);
  t.second = int(rest % 60);
  return t;
}

std::string LocalTime::Text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<LocalTime> LocalTime::Parse(std::string_view text) {
  // Exactly YYYY-MM-DDTHH:MM:SS.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Takes digits only, so signs and blanks fail; the size check above keeps every index in range.
  auto number = [&](size_t at, size_t len, int& out) {
    out = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  LocalTime t;
  if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) || !number(11, 2, t.hour) ||
      !number(14, 2, t.minute) || !number(17, 2, t.second))
    return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  // A day past the end of its month comes back as another date.
  if (FromSeconds(t.Seconds()) != t) return std::nullopt;
  return t;
}

LocalTime LocalClock::Now() {
  if (elapsed_) return LocalTime::FromSeconds(start_.Seconds() + (long long)std::floor(elapsed_()));
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = std::min(local.tm_sec, 59);  // a leap second reads as the one before
  return t;
}

// The function is kept and called at each Now, so whatever it refers to must stay alive until
// UseDevice or another Start.
void LocalClock::Start(LocalTime start, std::function<double()> elapsed) {
  start_ = start;
  elapsed_ = std::move(elapsed);
}

void LocalClock::UseDevice() { elapsed_ = nullptr; }

}  // namespace engine

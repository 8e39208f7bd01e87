#pragma once
// The keys of the saved progress. A missing integer reads 0 and a missing string "", so
// a fresh installation needs no set-up; keys are never deleted.
//
//   IngameCash          int     coin balance
//   Transport/Passenger int 0/1 chosen mode; readers test Transport first
//   a / aa              int     unlocked transport / passenger levels (1..20 through play)
//   CollectedRings      int     stars collected in the running level
//   SelectBus/SelectShip int    chosen ship (0-based) for transport / passenger mode
//   BusStatus<n>/ShipStatus<n> int  1 when ship n (1-based) of that mode is owned
//   Totalshipsunlocked  string  '1'/'0' per ship of the shared ship screen
//   UnlockShipdata      int     unlocked ships of the shared ship screen
//   DayKey              int     daily-bonus day counter
//   DailyCoins          string  date and time of the last daily-bonus payment, on the bonus clock
//   DailyClock          string  the bonus clock: the wall clock as the daily bonus last saw it,
//                               kept from running backwards when the device's clock is set back
//   DailyClockSeen      string  the device's wall clock at that moment
//   DailyBonusIndex     int     times the daily-bonus page was shown
//   Fblike/Subscribe/Follow string "Done" once that reward was paid
//   DownloadGame        string  "Newgame" once the free-coins page opened
//   isFirstTime         int     presses of the menu's Play button (from 1)
//   Sound               string  "On" / "Off"
//   DriverName          string  the player's name
//   KESTRELBAY          int     last saved total score of a level
//   ISFromLoadingPage   int     written 0 by the loading screen
#include <string>

namespace harbour::keys {

inline constexpr const char* kCash = "IngameCash";
inline constexpr const char* kTransport = "Transport";
inline constexpr const char* kPassenger = "Passenger";
inline constexpr const char* kTransportLevels = "a";
inline constexpr const char* kPassengerLevels = "aa";
inline constexpr const char* kCollectedRings = "CollectedRings";
inline constexpr const char* kSelectBus = "SelectBus";
inline constexpr const char* kSelectShip = "SelectShip";
inline constexpr const char* kTotalShipsUnlocked = "Totalshipsunlocked";
inline constexpr const char* kUnlockShipData = "UnlockShipdata";
inline constexpr const char* kDayKey = "DayKey";
inline constexpr const char* kDailyCoins = "DailyCoins";
inline constexpr const char* kDailyClock = "DailyClock";
inline constexpr const char* kDailyClockSeen = "DailyClockSeen";
inline constexpr const char* kDailyBonusIndex = "DailyBonusIndex";
inline constexpr const char* kFbLike = "Fblike";
inline constexpr const char* kSubscribe = "Subscribe";
inline constexpr const char* kFollow = "Follow";
inline constexpr const char* kDownloadGame = "DownloadGame";
inline constexpr const char* kIsFirstTime = "isFirstTime";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kDriverName = "DriverName";
inline constexpr const char* kSavedScore = "KESTRELBAY";
inline constexpr const char* kFromLoadingPage = "ISFromLoadingPage";

// "BusStatus" + n and "ShipStatus" + n, n in decimal without leading zeros.
inline std::string BusStatus(int n) { return "BusStatus" + std::to_string(n); }
inline std::string ShipStatus(int n) { return "ShipStatus" + std::to_string(n); }

}  // namespace harbour::keys

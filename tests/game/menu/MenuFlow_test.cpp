// The whole loop a player goes round, from launch, driven only by taps on what the screen
// shows: menu, mode, level page, ship screen, the level won, Next, the next level unlocked
// and chosen. Then buying a ship across two runs, and the daily gift across days.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Play.h"

namespace {

using nlohmann::json;

// Each moment the watched values change: game time and the values, in order.
std::vector<json> Changes(const testing_support::PlayResult& r) {
  std::vector<json> out;
  json last;
  for (const json& f : r.frames) {
    json v = f;
    for (const char* k : {"frame", "t", "unscaled"}) v.erase(k);
    if (v != last) out.push_back(f);
    last = v;
  }
  return out;
}

std::vector<std::string> Scenes(const testing_support::PlayResult& r) {
  std::vector<std::string> out;
  for (const json& f : r.frames)
    if (out.empty() || out.back() != f["scene"]) out.push_back(f["scene"]);
  return out;
}

struct Mode {
  const char* name;
  const char* card;       // the mode page's button
  const char* levelKey;   // unlocked levels
  const char* levelName;  // the level buttons, + number
  const char* shipScreen;
  const char* levelScene;
  const char* help;  // what the first level asks the player to tap away
  const char* chosen;
};
void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

class MenuLoop : public ::testing::TestWithParam<Mode> {};

TEST_P(MenuLoop, FromLaunchToTheNextLevelsShipScreenByTapsAlone) {
  const Mode& m = GetParam();
  std::string L = m.levelName;
  std::string events =
      json::array({
                      {{"t", 3.5}, {"tap", "PlayButton"}},
                      {{"t", 5.0}, {"tap", "ClaimButton"}},  // the first start's daily gift comes up over the menu
                      {{"t", 7.5}, {"tap", m.card}},
                      {{"t", 8.6}, {"tap", L + "1"}},
                      {{"t", 12.0}, {"tap", "SelectButton"}},
                      {{"t", 16.0}, {"tap", m.help}},
                      {{"t", 18.0}, {"send", "GameManager"}, {"op", "LevelWin"}},
                      {{"t", 21.0}, {"tap", "NextButton"}},
                      {{"t", 26.0}, {"tap", L + "2"}},
                  })
          .dump();
  std::string watch = std::string("scene,pref:") + m.levelKey + ",pref:IngameCash,static:StaticVariables." + m.chosen;
  auto r = testing_support::Play({"--seconds", "30", "--watch", watch}, events);
  ASSERT_EQ(r.exitCode, 0);
  std::vector<std::string> want = {"Startup",    "MenuScene", "Loading",   m.shipScreen, "Loading",
                                   m.levelScene, "Loading",   "MenuScene", "Loading",    m.shipScreen};
  EXPECT_EQ(Scenes(r), want);
  const json& end = r.frames.back();
  EXPECT_EQ(end[std::string("pref:") + m.levelKey], 2) << "winning level 1 unlocked level 2";
  EXPECT_EQ(end["static:StaticVariables." + std::string(m.chosen)], 2) << "level 2 was chosen";
  EXPECT_EQ(end["pref:IngameCash"], 1000 + 1500) << "the daily gift and the win";
  for (const json& f : Changes(r)) {
    if (f["scene"] == m.levelScene) {
      EXPECT_EQ(f["static:StaticVariables." + std::string(m.chosen)], 1) << "level 1 was played";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuLoop,
                         ::testing::Values(Mode{"Cargo", "CargoCard", "a", "Level", "ShipSelectT", "Transport",
                                                "CraneHelpClose", "my_levelSelected"},
                                           Mode{"Passenger", "PassengerCard", "aa", "LevelP", "ShipSelectP",
                                                "Passengers", "HelpTapArea", "my_levelSelectedP"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::string DataDir(const std::string& name) {
  std::string dir = ::testing::TempDir() + "/menus-" + std::to_string(::getpid()) + "-" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Ship 2 of the cargo screen costs what one win pays. Refused with no coins (the notice shows
// and goes), bought after a win for its price once, and still owned in the next run.
TEST(Buying, RefusedWithoutCoinsBoughtOnceAfterAWinAndKeptAcrossRuns) {
  std::string dir = DataDir("buying");
  std::string watch = "scene,pref:IngameCash,pref:BusStatus2,obj:NotEnough.active,obj:SelectButton.active";
  std::string firstRun =
      json::array({
                      {{"t", 0.5}, {"tap", "NextShip"}},
                      {{"t", 1.0}, {"tap", "BuyButton"}},
                      {{"t", 3.5}, {"tap", "PrevShip"}},
                      {{"t", 4.0}, {"tap", "SelectButton"}},
                      {{"t", 8.0}, {"tap", "CraneHelpClose"}},
                      {{"t", 9.0}, {"send", "GameManager"}, {"op", "LevelWin"}},
                      {{"t", 12.0}, {"tap", "NextButton"}},
                      {{"t", 16.0}, {"tap", "Level1"}},
                      {{"t", 20.0}, {"tap", "NextShip"}},
                      {{"t", 20.5}, {"tap", "BuyButton"}},
                      {{"t", 21.0}, {"tap", "BuyButton"}},  // gone: the ship is owned and the buy button away
                  })
          .dump();
  auto r = testing_support::Play({"--data-dir", dir, "--scene", "ShipSelectT", "--pref", "Transport=1", "--set",
                                  "my_levelSelected=1", "--seconds", "22", "--watch", watch},
                                 firstRun);
  ASSERT_EQ(r.exitCode, 0);
  const json& refused = r.at(1.1);
  EXPECT_EQ(refused["obj:NotEnough.active"], true);
  EXPECT_TRUE(refused["pref:IngameCash"].is_null()) << "a new player has no coins";
  EXPECT_EQ(refused["pref:BusStatus2"], nullptr) << "nothing bought";
  EXPECT_EQ(r.at(3.3)["obj:NotEnough.active"], false) << "the notice goes after two seconds";
  EXPECT_EQ(r.at(19.5)["pref:IngameCash"], 1500) << "the win paid";
  const json& end = r.frames.back();
  EXPECT_EQ(end["scene"], "ShipSelectT");
  EXPECT_EQ(end["pref:IngameCash"], 0) << "the price, taken once";
  EXPECT_EQ(end["pref:BusStatus2"], 1);
  EXPECT_EQ(end["obj:SelectButton.active"], true) << "the buy button gave way to the select button";

  auto again =
      testing_support::Play({"--data-dir", dir, "--scene", "ShipSelectT", "--seconds", "1.5", "--watch", watch},
                            json::array({{{"t", 0.5}, {"tap", "NextShip"}}}).dump());
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.frames.back()["pref:BusStatus2"], 1);
  EXPECT_EQ(again.frames.back()["obj:SelectButton.active"], true) << "ship 2 is still owned in a new run";
  EXPECT_EQ(again.frames.back()["pref:IngameCash"], 0);
  std::filesystem::remove_all(dir);
}

// One menu start at a given moment of the wall clock: whether the gift came up, and claiming
// it when it did.
struct GiftRun {
  bool shown;
  int coins, day;
};

GiftRun StartAt(const std::string& dir, const std::string& now) {
  auto r = testing_support::Play({"--data-dir", dir, "--now", now, "--seconds", "6", "--watch",
                                  "obj:DailyBonusPage.active,pref:IngameCash,pref:DayKey"},
                                 json::array({{{"t", 5.0}, {"tap", "ClaimButton"}}}).dump());
  EXPECT_EQ(r.exitCode, 0);
  GiftRun out{false, 0, 0};
  for (const json& f : r.frames) out.shown = out.shown || f["obj:DailyBonusPage.active"] == true;
  const json& end = r.frames.back();
  out.coins = end["pref:IngameCash"].is_null() ? 0 : end["pref:IngameCash"].get<int>();
  out.day = end["pref:DayKey"].is_null() ? 0 : end["pref:DayKey"].get<int>();
  return out;
}

TEST(DailyGift, PaysFirstThenOncePerDayFifteenTimesAndSurvivesTheClockGoingBack) {
  std::string dir = DataDir("gift");
  // Day 1 is Christmas Eve 2026; each later start is a minute later in the day than the one
  // before, so it comes a full day after the gift claimed a few seconds into that run.
  auto day = [](int n, std::string time = "") {
    if (time.empty()) time = (n < 10 ? "09:0" : "09:") + std::to_string(n) + ":00";
    static const int kMonthDays[] = {31, 31, 28, 31};
    int d = 24 + n - 1, month = 12, year = 2026, m = 0;
    while (d > kMonthDays[m]) {
      d -= kMonthDays[m++];
      month = month % 12 + 1;
      year += month == 1;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%s", year, month, d, time.c_str());
    return std::string(buf);
  };
  GiftRun first = StartAt(dir, day(1));
  EXPECT_TRUE(first.shown);
  EXPECT_EQ(first.coins, 1000);
  EXPECT_EQ(first.day, 1);

  GiftRun early = StartAt(dir, day(2, "08:00:00"));  // 23 hours later
  EXPECT_FALSE(early.shown);
  EXPECT_EQ(early.coins, 1000);

  GiftRun second = StartAt(dir, day(2));  // 24 hours later
  EXPECT_TRUE(second.shown);
  EXPECT_EQ(second.coins, 2000);

  // A year back: nothing is paid, and the next real day still pays once.
  GiftRun back = StartAt(dir, "2025-12-25T09:00:00");
  EXPECT_FALSE(back.shown);
  EXPECT_EQ(back.coins, 2000);
  GiftRun stillWaiting = StartAt(dir, day(2, "20:00:00"));
  EXPECT_FALSE(stillWaiting.shown) << "going back and forth again pays nothing extra";
  GiftRun third = StartAt(dir, day(3));
  EXPECT_TRUE(third.shown) << "the clock jump did not lock the gift";
  EXPECT_EQ(third.coins, 3000);

  for (int n = 4; n <= 15; ++n) {
    GiftRun run = StartAt(dir, day(n));
    EXPECT_TRUE(run.shown) << "day " << n;
    EXPECT_EQ(run.day, n);
  }
  EXPECT_EQ(StartAt(dir, day(15)).coins, 15000);
  for (int n : {16, 17, 40}) {
    GiftRun over = StartAt(dir, day(n));
    EXPECT_FALSE(over.shown) << "fifteen gifts in all, day " << n;
    EXPECT_EQ(over.coins, 15000);
  }
  std::filesystem::remove_all(dir);
}

// Staying on a clock set back a year: a day of that clock running still brings the gift.
TEST(DailyGift, AClockLeftBackStillPaysADayLater) {
  std::string dir = DataDir("gift-back");
  EXPECT_EQ(StartAt(dir, "2026-12-24T09:00:00").coins, 1000);
  EXPECT_FALSE(StartAt(dir, "2025-12-24T09:00:00").shown);
  EXPECT_FALSE(StartAt(dir, "2025-12-25T08:00:00").shown);
  EXPECT_TRUE(StartAt(dir, "2025-12-25T09:00:00").shown);
  std::filesystem::remove_all(dir);
}

}  // namespace

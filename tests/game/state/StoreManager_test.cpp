// The coin account and the defaults of a fresh installation.
#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"

using engine::PrefStore;
using harbour::StoreManager;

namespace {

// Each test opens its own store in memory, so balances do not carry over. The static members of
// StoreManager are not reset here; a test that reads the cached amounts has to set them through
// its own calls first.
class CoinAccount : public ::testing::Test {
 protected:
  void SetUp() override { PrefStore::OpenInMemory(); }
  void TearDown() override { PrefStore::Close(); }
};

TEST_F(CoinAccount, FreshInstallationReadsTheDefaults) {
  EXPECT_EQ(StoreManager::GetCash(), 0);
  for (const char* key :
       {harbour::keys::kTransportLevels, harbour::keys::kPassengerLevels, harbour::keys::kTransport,
        harbour::keys::kPassenger, harbour::keys::kSelectBus, harbour::keys::kDayKey, harbour::keys::kIsFirstTime})
    EXPECT_EQ(PrefStore::GetInt(key), 0) << key;
  EXPECT_EQ(PrefStore::GetString(harbour::keys::kSound), "");
  // Checked with HasKey because GetInt reads 0 for a missing key too and could not tell an absent
  // entry from a stored zero.
  EXPECT_FALSE(PrefStore::HasKey(harbour::keys::kDailyCoins));
  EXPECT_EQ(StoreManager::truckPrices[0], 0) << "ship 1 is free";
  EXPECT_EQ(harbour::StaticVariables::prefs_Lvls, "a");
  EXPECT_EQ(harbour::StaticVariables::prefs_LvlsP, "aa");
  EXPECT_EQ(harbour::keys::BusStatus(10), "BusStatus10");
}

TEST_F(CoinAccount, DeductNeedsTheWholeAmount) {
  // The exact amount is paid, and one coin short leaves the balance alone. The lowest int is
  // written as a subtraction because 2147483648 does not fit an int. Taking it from 100 would
  // overflow, so that amount has to be refused before any arithmetic.
  struct Case {
    int balance, amount;
    bool paid;
    int after;
  } cases[] = {{2500, 2500, true, 0},
               {2499, 2500, false, 2499},
               {10000, 0, true, 10000},
               {0, 0, true, 0},
               {100, -2147483647 - 1, false, 100},  // a negative price is no purchase
               {2147483647, -1, false, 2147483647},
               {-5, 1, false, -5}};
  for (auto c : cases) {
    PrefStore::SetInt("IngameCash", c.balance);
    EXPECT_EQ(StoreManager::DeductCashAndUpdate(c.amount), c.paid) << c.balance << " - " << c.amount;
    EXPECT_EQ(PrefStore::GetInt("IngameCash"), c.after);
  }
}

TEST_F(CoinAccount, AddCashRecordsTheAmountAndCachesTheBalance) {
  StoreManager::AddCash(1000);
  StoreManager::AddCash(1500);
  EXPECT_EQ(PrefStore::GetInt("IngameCash"), 2500);
  // Holds the latest amount only, 1500, and not the sum of both calls.
  EXPECT_EQ(StoreManager::AddedMoney, 1500);
  EXPECT_EQ(StoreManager::GetCash(), 2500);
  EXPECT_EQ(StoreManager::totalCash, 2500);
}

// Wins at the top of the range stay there; nothing wraps into a debt.
TEST_F(CoinAccount, BalancesSaturateInsteadOfWrapping) {
  // Signed overflow is undefined in C++, so the limit has to be applied before the sum leaves the
  // range. A balance 1000 below the top plus 1500 stops at the top, while a full balance less 1500
  // is still exact.
  const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int balance, amount, after;
  } cases[] = {{kMax - 1000, 1500, kMax},
               {kMax, 1500, kMax},
               {kMax, -1500, kMax - 1500},
               {kMin + 10, -100, kMin},
               {0, kMax, kMax}};
  for (auto c : cases) {
    PrefStore::SetInt("IngameCash", c.balance);
    StoreManager::AddCash(c.amount);
    EXPECT_EQ(PrefStore::GetInt("IngameCash"), c.after) << c.balance << " + " << c.amount;
  }
}

}  // namespace

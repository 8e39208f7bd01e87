#include "game/state/StoreManager.h"

#include <algorithm>
#include <limits>

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"

namespace harbour {

std::string StoreManager::IngameCash = "IngameCash";
int StoreManager::totalCash = 500;
std::string StoreManager::UnlockShipdata = "UnlockShipdata";
std::array<int, 10> StoreManager::truckPrices = {0, 2500, 5000, 10000, 20000, 25000, 30000, 35000, 40000, 45000};
int StoreManager::AddedMoney = 0;
std::string StoreManager::IngameTrucks = "IngameShips";
std::array<int, 10> StoreManager::truckPricesp = {0, 2500, 5000, 10000, 20000, 25000, 30000, 35000, 40000, 45000};

int StoreManager::GetCash() {
  totalCash = engine::PrefStore::GetInt(IngameCash, 0);
  return totalCash;
}

int StoreManager::SaturatingAdd(int balance, int amount) {
  long long sum = (long long)balance + amount;
  return int(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void StoreManager::AddCash(int amount) {
  // A win at the top of the range stays at the top rather than wrapping to a debt.
  engine::PrefStore::SetInt(IngameCash, SaturatingAdd(GetCash(), amount));
  AddedMoney = amount;
}

bool StoreManager::DeductCashAndUpdate(int amount) {
  int balance = GetCash();
  // A negative price would be a payment to the player, and could push a balance past the top.
  if (amount < 0 || balance < amount) return false;
  engine::PrefStore::SetInt(IngameCash, balance - amount);
  return true;
}

ENGINE_STATICS(StoreManager) {
  r.Static("IngameCash", &StoreManager::IngameCash);
  r.Static("totalCash", &StoreManager::totalCash);
  r.Static("UnlockShipdata", &StoreManager::UnlockShipdata);
  r.Static("truckPrices", &StoreManager::truckPrices);
  r.Static("AddedMoney", &StoreManager::AddedMoney);
  r.Static("IngameTrucks", &StoreManager::IngameTrucks);
  r.Static("truckPricesp", &StoreManager::truckPricesp);
}

}  // namespace harbour

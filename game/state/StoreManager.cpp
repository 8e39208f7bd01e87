#include "game/state/StoreManager.h"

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

void StoreManager::AddCash(int amount) {
  // Wraps like the stored 32-bit value would rather than overflowing.
  int balance = int(unsigned(GetCash()) + unsigned(amount));
  engine::PrefStore::SetInt(IngameCash, balance);
  AddedMoney = amount;
}

bool StoreManager::DeductCashAndUpdate(int amount) {
  int balance = GetCash();
  if (balance < amount) return false;
  engine::PrefStore::SetInt(IngameCash, int(unsigned(balance) - unsigned(amount)));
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

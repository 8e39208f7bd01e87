#pragma once
// The coin account: the balance lives under the key "IngameCash"; these class-wide
// operations read and change it from any scene.
#include <array>
#include <string>

namespace harbour {

struct StoreManager {
  static std::string IngameCash;            // key of the balance
  static int totalCash;                     // last balance read by GetCash (a cache nothing reads)
  static std::string UnlockShipdata;        // key name
  static std::array<int, 10> truckPrices;   // price of ship n of the shared ship screen at n-1
  static int AddedMoney;                    // amount of the last AddCash
  static std::string IngameTrucks;          // declared, unused
  static std::array<int, 10> truckPricesp;  // declared, unused

  static int GetCash();
  // Adds to the balance, saturating at the ends of the 32-bit range instead of wrapping.
  static void AddCash(int amount);
  // Takes the amount if the balance covers it (an equal balance is enough); false otherwise,
  // and for a negative amount. A purchase never leaves a balance below zero.
  static bool DeductCashAndUpdate(int amount);
  // balance + amount held to the 32-bit range; for every other place that changes the balance.
  static int SaturatingAdd(int balance, int amount);
};

}  // namespace harbour

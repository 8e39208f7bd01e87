#pragma once
// The showroom (scene "ShipSelect"): ten named ships, one in view at a time, the camera
// swinging to each; no wrapping at the ends. A ship owned plays, one not owned is bought at
// its price from the price table when the balance covers it. Ownership is the ten-character
// string "Totalshipsunlocked"; the ship chosen is `my_shipSelected`, and the mode's level
// then sails it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace harbour {

class ShipSelectionManager : public engine::Component {
 public:
  static ShipSelectionManager* Instance;
  static ShipSelectionManager* mee;
  static int mi_truckNumber;              // 1-based ship in view
  static std::string Totalshipsunlocked;  // key name

  std::vector<engine::Ref<engine::GameObject>> mg_truckArray;
  engine::Ref<engine::Text> mtext_locks;  // empty while the ship in view is owned, else "<price> Cash"
  engine::Ref<engine::Text> Cash_Avail;
  engine::Ref<engine::Text> ShipsName;
  std::vector<std::string> ShipNames = {"OASIS",           "CARNIVAL LIBERTY", "MV VENTURA",   "CARNIVAL VISTA",
                                        "CARRIBEAN QUEEN", "REGAL PRINCESS",   "INDIAN JEWEL", "MV OCEANA",
                                        "ROYAL PRINCESS",  "CELEBRITY ECLIPSE"};
  engine::Ref<engine::Image> Btn_Next;
  engine::Ref<engine::Image> Btn_Prev;
  engine::Ref<engine::Image> Btn_Play;
  engine::Ref<engine::Image> Btn_FbConnect;
  std::array<std::string, 2> Btn_Buy;  // the play/buy button's faces: play, buy
  int unlcokedShips = 1;
  int Unlockshipnumber = 1;

  void Validate() const override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Start() override;

  void NextTruck();
  void PrevTruck();
  void Checkpurchase();
  void BackToLevelSelection();
  void Checkship(int number);
  void Unlockshipnow(int number);
  void OnLiveScore();
  void Videoreward();

 private:
  void StepButtons();
  void ShowName();
  int shipCount() const { return int(mg_truckArray.size()); }
};

}  // namespace harbour

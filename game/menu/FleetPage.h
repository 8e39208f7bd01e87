#pragma once
// The fleet (scene "ShipSelection"): every ship of the three ship screens with a lock over
// those not yet bought, read from the saved ownership ("BusStatus" + n, "ShipStatus" + n and
// the showroom's "Totalshipsunlocked").
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class FleetPage : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> cargoLocks;      // cargo ship n at n-1
  std::vector<engine::Ref<engine::GameObject>> passengerLocks;  // passenger ship n at n-1
  std::vector<engine::Ref<engine::GameObject>> showroomLocks;   // showroom ship n at n-1

  void Start() override;
  void BackToMenu();
};

}  // namespace harbour

#pragma once
// The level list (scene "AllLevels"): every level of both modes on one page, locked past the
// unlocked counts ("a", "aa"). A level pressed sets its mode as the mode page would, and goes
// on to that mode's ship screen through the loading screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class AllLevelsPage : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> transportLocks;  // lock of transport level n at n-1
  std::vector<engine::Ref<engine::GameObject>> passengerLocks;

  void Start() override;
  void PlayTransport(int level);
  void PlayPassenger(int level);
  void BackToMenu();
};

}  // namespace harbour

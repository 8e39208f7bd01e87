#pragma once
// The showroom camera: one viewpoint per ship on show; it glides and turns to the one of
// the ship in view, and starts the showroom's music fading in.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace harbour {

class CamForTS : public engine::Component {
 public:
  static CamForTS* Instance;
  std::vector<engine::Ref<engine::GameObject>> Truck_CamPos;
  engine::Ref<engine::GameObject> camPos;
  engine::Ref<engine::AudioSource> Menu_BGS;

  void Validate() const override;
  void Start() override;
  void Update() override;
  void OnDestroyed() override;

  // Glide to the viewpoint of ship index + 1.
  void At_FirstTruck(int index);
};

}  // namespace harbour

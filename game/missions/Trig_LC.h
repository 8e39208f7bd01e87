#pragma once
// A hazard volume (a rock, a buoy, another ship's hull): touching it with the player's
// ship stops everything, sets the wreck on fire and offers the continue page.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace harbour {

class Trig_LC : public engine::Component {
 public:
  static bool IsHit;                         // the player's ship hit a hazard; the result pages name the crash
  engine::Ref<engine::AudioSource> Hit_BGS;  // on the object named "Hit_BGS": the crash sound

  void Start() override;
  void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace harbour

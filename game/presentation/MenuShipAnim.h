#pragma once
// A showroom ship afloat: it sways between two headings with a roll and bobs up and down,
// a seven-second cycle that runs as long as the ship is there.
#include "engine/scene/Component.h"

namespace harbour {

class MenuShipAnim : public engine::Component {
 public:
  void Start() override;
  void LeanBack();
  void LeanFront();
};

}  // namespace harbour

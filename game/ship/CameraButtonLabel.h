#pragma once
// Names the live camera on the camera button, so a player can tell the free camera (the one
// a swipe turns) from the fixed views the button steps through.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace harbour {

class CameraButtonLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  std::string freeText;                // while the swipe orbit camera is live
  std::vector<std::string> viewTexts;  // views 1 to 5 of the follow camera

  void Update() override;
};

}  // namespace harbour

#pragma once
// The card that covers the game while an advert plays: shown and hidden with the advertising
// service, counting down the seconds until the game comes back. It lives on the persistent
// object the game's set-up builds from the "AdvertCard" resource, so every scene has it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace harbour {

class AdvertCard : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Cover;  // shown while an advert plays
  engine::Ref<engine::Text> Countdown;
  std::string CountdownText = "Back to the game in {seconds}";  // {seconds}: whole seconds left
  std::string EndingText = "Back to the game…";                 // the last moment, nothing left to count

  void Start() override;
  void AfterUpdate() override;
};

}  // namespace harbour

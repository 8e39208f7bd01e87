#pragma once
// A sound button that shows its state: pressing it mutes or unmutes the whole game and
// swaps its picture. It starts from the game's sound setting, so it never unmutes a game the
// player muted elsewhere, and what it sets is the setting the menu's switch keeps.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class SoundTextureChanger : public engine::Component {
 public:
  std::string _soundOFF;                    // the picture shown while the sound is on (press to turn it off)
  std::string _soundON;                     // the picture shown while the sound is off
  engine::Ref<engine::GameObject> _target;  // the object with the button's image; own object when not set

  void Start() override;
  void ChangeTexture();

 private:
  void ShowState();
};

}  // namespace harbour

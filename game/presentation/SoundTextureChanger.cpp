/*
 * Keeps the mute flag, the saved preference, the listener volume and the button picture in step.
 * Start loads the flag from the preference, ChangeTexture flips and saves it, and both end in
 * ShowState, which derives volume and picture from the flag.
 */
#include "game/presentation/SoundTextureChanger.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

void SoundTextureChanger::Start() {
  if (!_target) _target = &gameObject();
  // Only the exact text "Off" mutes; any other value leaves the sound on.
  StaticVariables::sv_soundOff = engine::PrefStore::GetString(keys::kSound) == "Off";
  ShowState();
}

void SoundTextureChanger::ShowState() {
  bool off = StaticVariables::sv_soundOff;
  engine::AudioListener::volume = off ? 0.0f : 1.0f;
  if (_target)
    if (auto* image = _target->GetComponent<engine::Image>()) image->sprite = off ? _soundON : _soundOFF;
}

void SoundTextureChanger::ChangeTexture() {
  // The flag must flip first, since both the saved text and ShowState read it.
  StaticVariables::sv_soundOff = !StaticVariables::sv_soundOff;
  engine::PrefStore::SetString(keys::kSound, StaticVariables::sv_soundOff ? "Off" : "On");
  ShowState();
}

ENGINE_COMPONENT(SoundTextureChanger) {
  r.Field("_soundOFF", &SoundTextureChanger::_soundOFF);
  r.Field("_soundON", &SoundTextureChanger::_soundON);
  r.Field("_target", &SoundTextureChanger::_target);
  r.Op("ChangeTexture", &SoundTextureChanger::ChangeTexture);
}

}  // namespace harbour

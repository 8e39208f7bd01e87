/*
 * Starts a level straight from a button by writing the state the level page would otherwise leave
 * behind: the mode flags, the unlocked-level count and the selected level. All of it is in place
 * before the loading scene opens.
 */
#include "game/menu/QuickPlay.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

void QuickPlay::PlayTransport() { Play(true); }
void QuickPlay::PlayPassengers() { Play(false); }

void QuickPlay::Play(bool transport) {
  using engine::PrefStore;
  // Both flags are written each time, so a mode left over from an earlier session cannot stay set
  // beside the new one.
  PrefStore::SetInt(keys::kTransport, transport ? 1 : 0);
  PrefStore::SetInt(keys::kPassenger, transport ? 0 : 1);
  // A fresh player has level 1 unlocked, as the level page would have written.
  const char* unlocked = transport ? keys::kTransportLevels : keys::kPassengerLevels;
  // Raises a count below 1 and leaves a higher one alone, so progress is not lost.
  if (PrefStore::GetInt(unlocked) < 1) PrefStore::SetInt(unlocked, 1);
  (transport ? StaticVariables::my_levelSelected : StaticVariables::my_levelSelectedP) = std::max(1, level);
  StaticVariables::sv_LoadScene = transport ? scenes::kTransport : scenes::kPassengers;
  world().LoadScene(scenes::kLoading);
}

ENGINE_COMPONENT(QuickPlay) {
  r.Field("level", &QuickPlay::level);
  r.Op("PlayTransport", &QuickPlay::PlayTransport);
  r.Op("PlayPassengers", &QuickPlay::PlayPassengers);
}

}  // namespace harbour

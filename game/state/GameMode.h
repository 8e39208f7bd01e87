#pragma once
// The chosen mode, from the keys "Transport" and "Passenger". Transport is tested first:
// with both keys at 1 the game is in transport mode; with neither, in no mode.
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace harbour {

enum class GameMode { None, Transport, Passenger };

inline GameMode CurrentMode() {
  if (engine::PrefStore::GetInt(keys::kTransport) == 1) return GameMode::Transport;
  if (engine::PrefStore::GetInt(keys::kPassenger) == 1) return GameMode::Passenger;
  return GameMode::None;
}
inline bool IsTransportMode() { return CurrentMode() == GameMode::Transport; }
inline bool IsPassengerMode() { return CurrentMode() == GameMode::Passenger; }

}  // namespace harbour

#include "game/level/CharsDisplay.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace harbour {

CharsDisplay* CharsDisplay::Instance = nullptr;

void CharsDisplay::Start() {
  Instance = this;
  // The figure may be hidden when the level starts; it is still the one to show later.
  Driver = world().Find("Driver");
  if (!Driver) Driver = world().FindIncludingInactive("Driver");
}

void CharsDisplay::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void CharsDisplay::PilotPresence() {
  if (Driver) Driver->SetActive(true);
}

void CharsDisplay::PilotAbsent() {
  if (Driver) Driver->SetActive(false);
}

ENGINE_COMPONENT(CharsDisplay) {
  r.Field("Driver", &CharsDisplay::Driver);
  r.Op("PilotPresence", &CharsDisplay::PilotPresence);
  r.Op("PilotAbsent", &CharsDisplay::PilotAbsent);
}

}  // namespace harbour

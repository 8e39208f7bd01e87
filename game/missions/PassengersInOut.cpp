/*
 * Collects the tagged passengers once at creation and then switches them on or off as one group
 * for the ship's door sequence. The docking code also goes through Chars to start the walkers.
 */
#include "game/missions/PassengersInOut.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

PassengersInOut* PassengersInOut::Instance = nullptr;

void PassengersInOut::OnCreated() {
  Instance = this;
  Chars.clear();
  // The list is a snapshot; passengers created later are not in it.
  for (engine::GameObject* o : world().FindAllWithTag(tags::kPassenger)) Chars.emplace_back(o);
}

void PassengersInOut::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void PassengersInOut::MensPresent(int StopNo) {
  if (StopNo != 0) return;
  for (auto& c : Chars)
    if (c) c->SetActive(true);
}

void PassengersInOut::MensAbsent(int StopNo) {
  // ShipResponse passes its PassengersIndex minus 1, so an index of 1 hides the passengers and
  // other values do nothing.
  if (StopNo != 0) return;
  for (auto& c : Chars) {
    if (!c) continue;
    // Stopped first, so no tween goes on moving a hidden passenger.
    engine::Tween::Stop(*c);
    c->SetActive(false);
  }
}

// Does nothing, but ShipResponse calls it at each drop, so it has to stay callable.
void PassengersInOut::BackFromShip(int) {}

void PassengersInOut::GoIntoShip(int) {}

ENGINE_COMPONENT(PassengersInOut) {
  r.Field("Chars", &PassengersInOut::Chars);
  r.Op("MensPresent", &PassengersInOut::MensPresent);
  r.Op("MensAbsent", &PassengersInOut::MensAbsent);
  r.Op("BackFromShip", &PassengersInOut::BackFromShip);
  r.Op("GoIntoShip", &PassengersInOut::GoIntoShip);
}

}  // namespace harbour

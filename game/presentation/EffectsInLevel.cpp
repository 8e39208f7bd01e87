/*
 * Finds the effects by their order among the children, so reordering those changes which one is
 * shown, and leaves the choice to a routine.
 */
#include "game/presentation/EffectsInLevel.h"

#include "engine/data/Registry.h"
#include "game/state/StaticVariables.h"

namespace harbour {

void EffectsInLevel::Start() {
  const auto& kids = gameObject().children();
  // A missing child becomes null, and the later steps skip it.
  mg_rain = kids.size() > 0 ? kids[0] : nullptr;
  mg_snow = kids.size() > 1 ? kids[1] : nullptr;
  if (mg_rain) mg_rain->SetActive(false);
  if (mg_snow) mg_snow->SetActive(false);
  StartRoutine(ShowWeather());
}

engine::Routine EffectsInLevel::ShowWeather() {
  // The level is read after the wait, so a number set meanwhile still counts.
  co_await engine::WaitSeconds(1);
  // The transport level's number decides, whichever mode is being played.
  const int level = StaticVariables::my_levelSelected;
  if (mg_rain && level == 6) mg_rain->SetActive(true);
  if (mg_snow && (level == 9 || level == 10)) mg_snow->SetActive(true);
}

ENGINE_COMPONENT(EffectsInLevel) {}

}  // namespace harbour

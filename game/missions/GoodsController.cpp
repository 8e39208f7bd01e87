/*
 * Keeps the four kinds of stowed cargo hidden from creation on, until ActiveGoods shows the one
 * that CargoFor picks for the selected level. The static Instance lets other code reach the
 * component.
 */
#include "game/missions/GoodsController.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/Show.h"
#include "game/state/StaticVariables.h"

namespace harbour {

GoodsController* GoodsController::Instance = nullptr;

void GoodsController::OnCreated() {
  Instance = this;
  Show(ShipContainers, false);
  Show(tractors, false);
  Show(lizards, false);
  Show(grooves, false);
}

void GoodsController::OnDestroyed() {
  // A newer instance may have taken over the pointer, so it is cleared only if it still points
  // here.
  if (Instance == this) Instance = nullptr;
}

// Levels 1-10 cycle containers, tractors, lizards, grooves; later levels carry nothing.
engine::GameObject* GoodsController::CargoFor(int level) const {
  if (level < 1 || level > 10) return nullptr;
  const engine::Ref<engine::GameObject>* kinds[] = {&ShipContainers, &tractors, &lizards, &grooves};
  // Level 1 gives index 0, the containers; level 6 gives 5 % 4 = 1, the tractors. The result is
  // null if that kind is not set.
  return kinds[(level - 1) % 4]->get();
}

void GoodsController::ActiveGoods() {
  // Levels outside 1-10 give null, and nothing is shown.
  if (auto* cargo = CargoFor(StaticVariables::my_levelSelected)) cargo->SetActive(true);
}

ENGINE_COMPONENT(GoodsController) {
  r.Field("ShipContainers", &GoodsController::ShipContainers);
  r.Field("tractors", &GoodsController::tractors);
  r.Field("lizards", &GoodsController::lizards);
  r.Field("grooves", &GoodsController::grooves);
  r.Op("ActiveGoods", &GoodsController::ActiveGoods);
}

}  // namespace harbour

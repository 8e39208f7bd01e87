/*
 * Turns the ship's icon, then walks the tracked list and gives the next free icon to each object
 * in range. CheckforTotalEnemies has to run before that walk, so that there can be an icon for
 * each entry. An icon belongs to a target for one frame only: when one drops out, those after it
 * move up a slot.
 */
#include "game/ship/MiniMapHandler.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void MiniMapHandler::Start() { mg_Player = world().FindWithTag(tags::kVehicle); }

void MiniMapHandler::AfterUpdate() { UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer(); }

void MiniMapHandler::Place(engine::GameObject& icon, const engine::Vec3& local) {
  // The local position holds the offset as a fraction of the range, and the rect gets it in canvas
  // units: 0.5 with a radius of 100 is 50.
  icon.transform.SetLocalPosition(local);
  if (auto* rect = icon.GetComponent<engine::RectTransform>())
    rect->anchoredPosition = engine::Vec2(local.x, local.y) * mf_MapRadius;
}

void MiniMapHandler::UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer() {
  if (!mg_Player) return;
  const engine::Vec3 p = mg_Player->transform.position();
  const float yaw = mg_Player->transform.localEulerAngles().y;
  // A fixed 10 degrees off: the icon's picture leans that way.
  if (mg_PlayerIndicator) mg_PlayerIndicator->transform.SetLocalEulerAngles({0, 0, -(yaw - 10)});
  if (_EnemyArray.empty()) return;

  CheckforTotalEnemies(int(_EnemyArray.size()));
  size_t index = 0;
  for (const auto& target : _EnemyArray) {
    // Gone (collected, destroyed) or hidden: nothing to show.
    if (!target || !target->activeInHierarchy()) continue;
    const engine::Vec3 t = target->transform.position();
    // The distance includes height, so for a target that passes neither map offset can exceed 1.
    if (glm::distance(t, p) > mf_MiniMapDistance) continue;
    // Reached when the template or the map base is unset and too few icons could be made.
    if (index >= _arrEnemyIndicator.size()) break;
    if (engine::GameObject* icon = _arrEnemyIndicator[index].get())
      Place(*icon, {(p.x - t.x) / mf_MiniMapDistance, (t.z - p.z) / mf_MiniMapDistance, -0.5f});
    // Advances only for a target in range, so the used icons fill the front of the list and the
    // loop below can park the rest.
    ++index;
  }
  for (; index < _arrEnemyIndicator.size(); ++index)
    if (engine::GameObject* icon = _arrEnemyIndicator[index].get()) Place(*icon, kParked);
}

// Grows the pool up to the total and never shrinks it: with 2 icons and 5 tracked objects it makes
// 3, and with 1 tracked object none.
void MiniMapHandler::CheckforTotalEnemies(int iTotalEnemies) {
  if (!mg_EnemyIndicator || !mg_MapBase) return;
  while (int(_arrEnemyIndicator.size()) < iTotalEnemies) {
    engine::GameObject* icon = world().Instantiate(*mg_EnemyIndicator, mg_MapBase.get());
    icon->SetActive(true);
    Place(*icon, {0, 0, 1});
    _arrEnemyIndicator.emplace_back(icon);
  }
}

ENGINE_COMPONENT(MiniMapHandler) {
  r.Field("mg_MapBase", &MiniMapHandler::mg_MapBase);
  r.Field("mg_PlayerIndicator", &MiniMapHandler::mg_PlayerIndicator);
  r.Field("mg_EnemyIndicator", &MiniMapHandler::mg_EnemyIndicator);
  r.Field("mf_MiniMapDistance", &MiniMapHandler::mf_MiniMapDistance);
  r.Field("_EnemyArray", &MiniMapHandler::_EnemyArray);
  r.Field("mf_MapRadius", &MiniMapHandler::mf_MapRadius);
}

}  // namespace harbour

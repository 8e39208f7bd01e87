#pragma once
// The radar in the corner: a north-up map of the water round the player's ship. The ship's
// icon in the middle turns with the ship's heading; every tracked object within
// mf_MiniMapDistance of the ship has an icon, placed by its offset from the ship over that
// distance (so the map's edge is that far away). Icons are copies of one template, made as
// they are needed and handed out afresh every frame; those not needed wait out of sight.
// mf_MapRadius is the map's radius in canvas units.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class MiniMapHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mg_MapBase;  // the map panel; target icons are its children
  engine::Ref<engine::GameObject> mg_Player;   // the ship, taken when it starts
  engine::Ref<engine::GameObject> mg_PlayerIndicator;
  engine::Ref<engine::GameObject> mg_EnemyIndicator;  // the icon template
  float mf_MiniMapDistance = 20;
  std::vector<engine::Ref<engine::GameObject>> _EnemyArray;  // tracked objects, in display order
  std::vector<engine::Ref<engine::GameObject>> _arrEnemyIndicator;
  float mf_MapRadius = 100;

  static constexpr engine::Vec3 kParked{10000, 100000, 1};

  void Start() override;
  void AfterUpdate() override;

  void UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer();
  void CheckforTotalEnemies(int iTotalEnemies);

 private:
  void Place(engine::GameObject& icon, const engine::Vec3& local);
};

}  // namespace harbour

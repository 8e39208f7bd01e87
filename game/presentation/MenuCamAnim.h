#pragma once
// The menu camera: glides towards one of three viewpoints (main, level selection, settings)
// while looking at the ship; a settings visit drifts back by itself, to the main viewpoint
// after 15 seconds and to the level-selection one 10 seconds after that.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class MenuCamAnim : public engine::Component {
 public:
  static MenuCamAnim* Instance;
  engine::Ref<engine::GameObject> View;  // what it looks at: the object tagged "Vehicle"
  engine::Ref<engine::GameObject> camPos;
  engine::Ref<engine::GameObject> FirstCamPos;
  engine::Ref<engine::GameObject> SecCamPos;
  engine::Ref<engine::GameObject> SettCamPos;

  static constexpr float kGlide = 7;  // the fraction dt / kGlide of the way each frame

  void Start() override;
  void Update() override;
  void OnDestroyed() override;

  void LvlSel_Pos();
  void Sett_Pos();
  void Main_Pos();
};

}  // namespace harbour

#pragma once
// The level's video page: when a level fails it offers a rewarded video to carry on, with a
// ring counting down beside the fail page; when the ring runs out the offer goes. Its class-wide
// fields are the respawn record a continued level puts the ship back to: written when the
// level starts and whenever a star is collected, read by the level manager's ship reset.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace harbour {

class watchvideo : public engine::Component {
 public:
  static engine::Ref<engine::GameObject> Ship;
  static engine::Vec3 ShipPosi;
  static engine::Quat ShipRot;
  static watchvideo* Instance;

  std::vector<engine::Ref<engine::GameObject>> AllButtons;
  engine::Ref<engine::Image> RoundBar;  // the count-down ring, full to empty
  bool ispopupOpen = false;
  float fillamount = 1;

  static constexpr float kStep = 0.005f;  // the ring empties in 200 frames

  void OnCreated() override;
  void Start() override;
  void Update() override;
  void OnDestroyed() override;

  void ShowBar();
  void ShowVideo();
  void CloseThePage();

 private:
  std::vector<engine::Vec3> buttonScales_;
};

}  // namespace harbour

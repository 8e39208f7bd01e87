#pragma once
// The free level camera: trails the ship at a set distance and height; a one-finger swipe
// in the band left of centre turns it around the ship (sideways) or lowers and raises it
// (up and down), with inertia after the finger stops. After a crash it circles the ship.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace harbour {

class CraneCameraControl : public engine::Component {
 public:
  static CraneCameraControl* obj;
  engine::Ref<engine::Transform> target;
  float distance = 20;
  float height = 10;               // swipes keep it within [3.5, 50]
  engine::Vec3 rotationOffSet{0};  // y: orbit angle subtracted from the ship's heading
  float rotationDamping = 3;
  float heightDamping = 2;
  engine::LayerMask obstacleMask{0};  // solids the camera keeps out of the way of its view
  bool islevelFial = false;           // level lost: circle the ship
  float XTouchSwipeLowerLimit = 0, XTouchSwipeHighrLimit = 0;
  float YTouchSwipeLowerLimit = 0, YTouchSwipeHigherLimit = 0;
  bool isSingleTouch = false;
  engine::Vec3 mv_InitialPos{0};  // pixels, y measured from the bottom of the screen
  float xDiff = 0, yDiff = 0;
  float xOffset = 0, yOffset = 0;
  float mf_FreeHandResponse = 0.1f;
  engine::Vec3 transformEulerAngles{0};
  int degrees = 40;

  void OnCreated() override;
  void Start() override;
  void AfterUpdate() override;
  void OnDestroyed() override;
  void TargetGet();
  void Resetcam();

 private:
  void ComputeSwipeBand();
  void SwipeStep();
  void PlacementStep();

 private:
  float unpulledHeight_ = 0;  // the height it flies at, before a solid pulls it in
  bool placed_ = false;
};

}  // namespace harbour

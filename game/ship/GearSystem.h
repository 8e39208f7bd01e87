#pragma once
// The throttle lever: a four-position slider (0 full ahead, 1 slow ahead, 2 neutral,
// 3 reverse) read every frame after the updates and turned into the ship's throttle, the
// engine's volume and, in reverse, the rear view. The engine's volume glides to the gear's
// level along a one-second out-expo curve started again from where it stands every frame.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
class AudioSource;
class Camera;
}  // namespace engine

namespace harbour {

class ShipController;

class GearSystem : public engine::Component {
 public:
  engine::Ref<engine::Slider> gearSlider;
  int gearValue = 0;
  engine::Ref<ShipController> inputDetected;
  static int mi_gearValue;
  engine::Ref<engine::GameObject> MyPlayer;
  static GearSystem* Instance;
  static constexpr int kNeutral = 2;
  static constexpr int kReverse = 3;
  engine::Ref<engine::AudioSource> Accel_BGS;
  engine::Ref<engine::Camera> BackView;
  engine::Ref<engine::GameObject> BackWindow;  // the on-screen frame of the rear view

  void Start() override;
  void AfterUpdate() override;
  void OnDestroyed() override;
  void GearValueCheck();
  void GearSet(int gear);
  // Puts the lever in a gear, as a finger would (the keyboard and other code use it).
  void SetLever(int gear);

 private:
  void ShowRearView(bool shown);
  void GlideVolume(float volume);
  void AdvanceGlide();

  struct Glide {
    float from = 0, to = 0;
    float elapsed = 0;
    bool running = false;
  } glide_;
};

}  // namespace harbour

#include "game/ship/GearSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Slider.h"
#include "game/missions/BackBorderCheck.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/ShipController.h"

namespace harbour {

int GearSystem::mi_gearValue = 0;
GearSystem* GearSystem::Instance = nullptr;

namespace {
struct Gear {
  float throttle;
  float volume;
};
constexpr Gear kForwardGears[] = {{0.6f, 0.9f}, {0.3f, 0.7f}, {0.0f, 0.4f}};
constexpr float kReverseSpeed = -0.5f;
constexpr float kReverseVolume = 0.4f;
constexpr float kGlideSeconds = 1;
}  // namespace

void GearSystem::Start() {
  Instance = this;
  MyPlayer = world().FindWithTag(tags::kVehicle);
  if (engine::GameObject* lever = world().FindWithTag(tags::kGearBox))
    gearSlider = lever->GetComponent<engine::Slider>();
  if (MyPlayer) inputDetected = MyPlayer->GetComponent<ShipController>();
  Accel_BGS = world().FindComponent<engine::AudioSource>("Accel_BGS");
  if (engine::GameObject* o = world().Find("CameraBackView")) BackView = o->GetComponent<engine::Camera>();
  if (Accel_BGS) {
    Accel_BGS->Play();
    GlideVolume(0.4f);
  }
  ShowRearView(false);
}

void GearSystem::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void GearSystem::AfterUpdate() {
  AdvanceGlide();
  GearValueCheck();
}

void GearSystem::GearValueCheck() {
  if (!gearSlider) return;
  gearValue = int(gearSlider->value);  // truncation toward zero
  GearSet(gearValue);
}

void GearSystem::GearSet(int gear) {
  mi_gearValue = gear;
  if (gear < 0) return;
  if (gear < kReverse) {
    ShowRearView(false);
    if (inputDetected) inputDetected->mInput.y = kForwardGears[gear].throttle;
    GlideVolume(kForwardGears[gear].volume);
    return;
  }
  ShowRearView(true);
  // Backing into a border: the stern sensor holds the ship where it is.
  if (BackBorderCheck::Is_Back) {
    ShipController::mSpeed = 0;
    return;
  }
  ShipController::mSpeed = kReverseSpeed;
  GlideVolume(kReverseVolume);
}

void GearSystem::SetLever(int gear) {
  if (gearSlider) gearSlider->SetValue(float(gear));
}

void GearSystem::ShowRearView(bool shown) {
  if (BackView) BackView->gameObject().SetActive(shown);
  if (BackWindow) BackWindow->SetActive(shown);
}

// Started anew every frame from the volume as it stands, so it follows the gear's level
// without a tween (or an allocation) a frame. The frame it starts in moves it first, as a
// tween started before the animation pass would.
void GearSystem::GlideVolume(float volume) {
  if (Accel_BGS) glide_ = {Accel_BGS->volume, volume, 0, true};
}

void GearSystem::AdvanceGlide() {
  engine::AudioSource* source = Accel_BGS.get();
  if (!glide_.running || !source) return;
  glide_.elapsed += time().deltaTime;
  float t = std::min(1.0f, glide_.elapsed / kGlideSeconds);
  source->volume = engine::Ease(engine::EaseType::OutExpo, glide_.from, glide_.to, t);
  if (t >= 1) glide_.running = false;
}

ENGINE_COMPONENT(GearSystem) {
  r.Field("gearValue", &GearSystem::gearValue);
  r.Field("BackWindow", &GearSystem::BackWindow);
  r.Static("mi_gearValue", &GearSystem::mi_gearValue);
  r.Op("GearValueCheck", &GearSystem::GearValueCheck);
}

}  // namespace harbour

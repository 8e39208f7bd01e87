#include "game/ship/ShipKeyboard.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/GearSystem.h"
#include "game/ship/SteeringWheel.h"

namespace harbour {

namespace {
struct LeverKey {
  const char* key;
  int gear;
};
constexpr LeverKey kLeverKeys[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}, {"W", 0}, {"Up", 0}, {"S", 3}, {"Down", 3}};
}  // namespace

void ShipKeyboard::Update() {
  const auto& input = world().input;

  // The lever follows the most recently pressed lever key while any is held.
  int gear = -1;
  for (const auto& k : kLeverKeys)
    if (input.GetKeyDown(k.key)) gear = k.gear;
  bool anyHeld = false;
  for (const auto& k : kLeverKeys) anyHeld = anyHeld || input.GetKey(k.key);
  if (GearSystem* gears = GearSystem::Instance) {
    if (gear >= 0) gears->SetLever(gear);
    if (leverHeld_ && !anyHeld) gears->SetLever(GearSystem::kNeutral);
  }
  leverHeld_ = anyHeld;

  // Looked up once it is on screen; a hidden wheel (controls taken away) is not steered.
  if (!wheel_)
    if (engine::GameObject* wheelObject = world().FindWithTag(tags::kSteer))
      wheel_ = wheelObject->GetComponent<SteeringWheel>();
  if (wheel_ && wheel_->gameObject().activeInHierarchy()) {
    float steer = 0;
    if (input.GetKey("Left") || input.GetKey("A")) steer -= 1;
    if (input.GetKey("Right") || input.GetKey("D")) steer += 1;
    wheel_->keyboardSteer = steer;
  }

  // C presses the camera button: the key does what the button does, whichever camera is live.
  if (input.GetKeyDown("C") && cameraButton) cameraButton->SendMessage("Click");
}

ENGINE_COMPONENT(ShipKeyboard) { r.Field("cameraButton", &ShipKeyboard::cameraButton); }

}  // namespace harbour

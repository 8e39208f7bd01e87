#include "game/ship/ShipKeyboard.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/GearSystem.h"
#include "game/ship/SteeringWheel.h"

namespace harbour {

namespace {
using engine::Key;
struct LeverKey {
  Key key;
  int gear;
};
const LeverKey kLeverKeys[] = {{Key("1"), 0}, {Key("2"), 1},  {Key("3"), 2}, {Key("4"), 3},
                               {Key("W"), 0}, {Key("Up"), 0}, {Key("S"), 3}, {Key("Down"), 3}};
const Key kPortKeys[] = {Key("Left"), Key("A")};
const Key kStarboardKeys[] = {Key("Right"), Key("D")};
const Key kCameraKey("C");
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

  // Looked up once it is on screen, and looked for again only when something in the scene
  // was shown, hidden or moved; a hidden wheel (controls taken away) is not steered.
  if (!wheel_ && lookedAt_ != world().structureEpoch()) {
    lookedAt_ = world().structureEpoch();
    if (engine::GameObject* wheelObject = world().FindWithTag(tags::kSteer))
      wheel_ = wheelObject->GetComponent<SteeringWheel>();
  }
  if (wheel_ && wheel_->gameObject().activeInHierarchy()) {
    float steer = 0;
    for (Key k : kPortKeys)
      if (input.GetKey(k)) {
        steer -= 1;
        break;
      }
    for (Key k : kStarboardKeys)
      if (input.GetKey(k)) {
        steer += 1;
        break;
      }
    wheel_->keyboardSteer = steer;
  }

  // C presses the camera button: the key does what the button does, whichever camera is live.
  if (input.GetKeyDown(kCameraKey) && cameraButton)
    if (auto* button = cameraButton->GetComponent<engine::Button>()) button->Click();
}

ENGINE_COMPONENT(ShipKeyboard) { r.Field("cameraButton", &ShipKeyboard::cameraButton); }

}  // namespace harbour

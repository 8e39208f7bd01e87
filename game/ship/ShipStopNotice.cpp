/*
 * Picks one reason why the ship is held each frame, times how long there has been one, and puts
 * its text on screen once the delay has passed. Texts travel by reference from Reason through
 * Update to Show, which relies on their addresses staying the same.
 */
#include "game/ship/ShipStopNotice.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/missions/BackBorderCheck.h"
#include "game/missions/FrontBorderCheck.h"
#include "game/ship/ShipController.h"

namespace harbour {

namespace {
const std::string kNone;
constexpr double kSaidFor = 0.15;  // seconds: covers frames that run no physics step
// Far in the past, so a level starting at time 0 does not count as just told.
double tooFastSaidAt = -1e9;
}  // namespace

void ShipStopNotice::TooFastToPark(const engine::World& world) { tooFastSaidAt = world.time.time; }

void ShipStopNotice::Start() { Show(kNone); }

// The first match wins, so being aground hides every later reason. The reference is to a member or
// to kNone, never to a temporary.
const std::string& ShipStopNotice::Reason() const {
  if (!GameManager::Is_GameStart) return kNone;
  const ShipController* ship = ShipController::Instance;
  if (!ship) return kNone;
  if (ship->aground()) return shallowText;
  if (FrontBorderCheck::Is_Front && ShipController::shallowWater) return borderAheadText;
  if (BackBorderCheck::Is_Back) return borderBehindText;
  // Only a ship that is trying to go counts as blocked: one at rest beside a pier is just moored.
  if (ship->blocked() && ship->input().y > 0) return blockedText;
  if (time().time - tooFastSaidAt <= kSaidFor) return slowDownText;
  return kNone;
}

void ShipStopNotice::Update() {
  const std::string& reason = Reason();
  // Going straight from one reason to another keeps the count, so the new text needs no second
  // wait.
  heldFor_ = reason.empty() ? 0 : heldFor_ + time().deltaTime;
  Show(heldFor_ >= delay ? reason : kNone);
}

void ShipStopNotice::Show(const std::string& text) {
  // Compares addresses, not contents. shown_ begins null, so the call from Start gets through and
  // hides the panel.
  if (shown_ == &text) return;
  shown_ = &text;
  if (line) line->text = text;
  if (panel) panel->SetActive(!text.empty());
}

ENGINE_COMPONENT(ShipStopNotice) {
  r.Field("panel", &ShipStopNotice::panel);
  r.Field("line", &ShipStopNotice::line);
  r.Field("shallowText", &ShipStopNotice::shallowText);
  r.Field("borderAheadText", &ShipStopNotice::borderAheadText);
  r.Field("borderBehindText", &ShipStopNotice::borderBehindText);
  r.Field("blockedText", &ShipStopNotice::blockedText);
  r.Field("slowDownText", &ShipStopNotice::slowDownText);
  r.Field("delay", &ShipStopNotice::delay);
}

}  // namespace harbour

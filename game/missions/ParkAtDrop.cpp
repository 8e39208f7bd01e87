#include "game/missions/ParkAtDrop.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnd.h"
#include "game/missions/AIWayPointMovement.h"
#include "game/missions/Gangway.h"
#include "game/missions/PassengersInOut.h"
#include "game/missions/ShipResponse.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/GearSystem.h"
#include "game/ship/ShipController.h"
#include "game/ship/ShipStopNotice.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"

namespace harbour {

void ParkAtDrop::OnCreated() {
  // Taken while the panel is still showing: hidden objects can't be found by name.
  BarSliderBg = world().Find("ParkCheck_UI");
  ProgressBar = world().Find("ProgressBar");
  if (engine::GameObject* caption = world().Find("ParkLabel")) label_ = caption->GetComponent<engine::Text>();
  // Kept so that the caption can be put back after "SLOW DOWN" has replaced it.
  if (label_) parkingLabel_ = label_->text;
}

void ParkAtDrop::Start() {
  engine::GameObject* ship = world().FindWithTag(tags::kVehicle);
  sensors_.Find(ship, "ShipFront", "ShipBack");
  if (ship) my_ship = ship->GetComponent<engine::Rigidbody>();
  ShowPanel(false);
}

void ParkAtDrop::OnTriggerStays(engine::Collider& other) {
  if (waitForLeave_) return;
  // A volume that stands still (another trigger with no body, such as a decoration's cue
  // laid across the water) is nothing coming alongside: it would show the panel all level.
  if (other.isTrigger && !other.attachedRigidbody()) return;
  ShowPanel(true);
  switch (sensors_.Of(other)) {
    case HullSensors::Which::Front:
      SetFill(0.25f);
      ShipFront = true;
      break;
    case HullSensors::Which::Back:
      SetFill(0.5f);
      ShipBack = true;
      break;
    case HullSensors::Which::Other:
      break;
  }
  if (!ShipFront || !ShipBack) return;
  if (!ShipController::SlowEnoughToPark()) {
    SetLabel("SLOW DOWN");
    ShipStopNotice::TooFastToPark(world());
    return;
  }
  SetLabel(parkingLabel_);
  SetFill(1);
  // Only the state at the check counts; one pending check is enough.
  if (!IsInvoking(&ParkAtDrop::ParkCheck)) Invoke(&ParkAtDrop::ParkCheck, 1);
}

void ParkAtDrop::OnTriggerLeft(engine::Collider& other) {
  switch (sensors_.Of(other)) {
    case HullSensors::Which::Back:
      // A sensor that was counted inside leaves a quarter for the other one; the test below sets 0
      // if neither remains.
      SetFill(ShipBack ? 0.25f : 0);
      ShipBack = false;
      break;
    case HullSensors::Which::Front:
      SetFill(ShipFront ? 0.25f : 0);
      ShipFront = false;
      break;
    case HullSensors::Which::Other:
      break;
  }
  // Both out ends the visit, and the volume is ready for the next one.
  if (!ShipFront && !ShipBack) {
    SetFill(0);
    ShowPanel(false);
    waitForLeave_ = false;
  }
}

void ParkAtDrop::ParkCheck() {
  ShowPanel(false);
  // The ship may have moved on or sped up during the second's wait. The flags are kept, so the
  // next contact can queue another check.
  if (!ShipFront || !ShipBack || !ShipController::SlowEnoughToPark() || waitForLeave_) return;
  // Zero scale keeps the panel out of sight even if it is activated again.
  if (BarSliderBg) BarSliderBg->transform.SetLocalScale(engine::Vec3(0));
  // Must come before Call_PassengersToDrop, which compares this count with PickUpPoints to decide
  // on the win.
  GameManager::PickUpPointsCount += 1;
  ShipResponse* response = ShipResponse::Instance;
  if (response) response->Call_PassengersToDrop();
  if (GearSystem::Instance) GearSystem::Instance->SetLever(GearSystem::kNeutral);
  // Eased to rest: the brake takes the last of the way off, then the ship is held.
  ShipController::shallowWater = true;
  // With a ShipResponse the hold comes after kEaseToRestSeconds, leaving time to glide; without
  // one the body is held at once.
  if (response)
    response->Invoke(&ShipResponse::FreezeShip, ShipResponse::kEaseToRestSeconds);
  else if (my_ship)
    my_ship->SetKinematic(true);
  if (GameManager::Instance) GameManager::Instance->MyCarGui_Go();
  if (IsPassengerMode()) {
    // When both names refer to one group, hiding it here would hide the passengers about to come
    // ashore.
    if (response && response->CharsIn && response->CharsIn != response->CharsOut) response->CharsIn->SetActive(false);
    if (response && response->CharsOut) {
      response->CharsOut->SetActive(true);
      // WalkAshore puts the ship's path in front of each walker's own, so a return visit must not
      // run it again.
      if (!ashore_) WalkAshore(*response->CharsOut, response->BoardingPath);
      ashore_ = true;
    }
    if (PassengersInOut::Instance)
      for (auto& c : PassengersInOut::Instance->Chars)
        if (c)
          if (auto* walker = c->GetComponent<AIWayPointMovement>()) walker->mb_IsStart = true;
  }
  if (!GameManager::AllStarsCollected) {
    LevelEnd::Note(LevelEnd::Reason::StarsMissing);
    // Takes back the count added above, so the next visit starts from zero again.
    GameManager::PickUpPointsCount = 0;
    if (GameManager::Instance && GameManager::Instance->ContinuePage)
      GameManager::Instance->ContinuePage->SetActive(true);
    // The pier stays for the ship to come back with the stars, once it has left.
    if (BarSliderBg) BarSliderBg->transform.SetLocalScale(engine::Vec3(1));
    waitForLeave_ = true;
    return;
  }
  world().Destroy(gameObject());  // parked for good: drops any pending check
  if (response) response->Call_PassengersToDrop();
  // Reset only after the call above, which still needs the count to match PickUpPoints.
  GameManager::PickUpPointsCount = 0;
}

void ParkAtDrop::SetFill(float amount) {
  if (!ProgressBar) return;
  if (auto* bar = ProgressBar->GetComponent<engine::Image>()) bar->fillAmount = amount;
}

void ParkAtDrop::ShowPanel(bool shown) {
  if (BarSliderBg) BarSliderBg->SetActive(shown);
}

void ParkAtDrop::SetLabel(const std::string& text) {
  // Called on repeated contacts, so the text is written only when it changes.
  if (label_ && label_->text != text) label_->text = text;
}

ENGINE_COMPONENT(ParkAtDrop) {
  r.Field("ShipFront", &ParkAtDrop::ShipFront);
  r.Field("ShipBack", &ParkAtDrop::ShipBack);
  r.Field("BarSliderBg", &ParkAtDrop::BarSliderBg);
  r.Field("ProgressBar", &ParkAtDrop::ProgressBar);
  r.Op("ParkCheck", &ParkAtDrop::ParkCheck);
}

}  // namespace harbour

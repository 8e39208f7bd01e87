#include "game/missions/ParkAtDrop.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnd.h"
#include "game/missions/AIWayPointMovement.h"
#include "game/missions/PassengersInOut.h"
#include "game/missions/ShipResponse.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/GearSystem.h"
#include "game/ship/ShipController.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"

namespace harbour {

void ParkAtDrop::OnCreated() {
  // Taken while the panel is still showing: hidden objects can't be found by name.
  BarSliderBg = world().Find("ParkCheck_UI");
  ProgressBar = world().Find("ProgressBar");
}

void ParkAtDrop::Start() {
  if (engine::GameObject* ship = world().FindWithTag(tags::kVehicle)) my_ship = ship->GetComponent<engine::Rigidbody>();
  ShowPanel(false);
}

void ParkAtDrop::OnTriggerStays(engine::Collider& other) {
  ShowPanel(true);
  const std::string& n = other.gameObject().name;
  if (n == "ShipFront") {
    SetFill(0.25f);
    ShipFront = true;
  }
  if (n == "ShipBack") {
    SetFill(0.5f);
    ShipBack = true;
  }
  if (ShipFront && ShipBack) {
    SetFill(1);
    // Once per physics step while both stay: only the state at each check counts.
    Invoke("ParkCheck", 1);
  }
}

void ParkAtDrop::OnTriggerLeft(engine::Collider& other) {
  const std::string& n = other.gameObject().name;
  if (n == "ShipBack") {
    SetFill(ShipBack ? 0.25f : 0);
    ShipBack = false;
  }
  if (n == "ShipFront") {
    SetFill(ShipFront ? 0.25f : 0);
    ShipFront = false;
  }
  if (!ShipFront && !ShipBack) {
    SetFill(0);
    ShowPanel(false);
  }
}

void ParkAtDrop::ParkCheck() {
  ShowPanel(false);
  if (!ShipFront || !ShipBack) return;
  if (BarSliderBg) BarSliderBg->transform.SetLocalScale(engine::Vec3(0));
  world().Destroy(gameObject());  // drops the other pending checks
  GameManager::PickUpPointsCount += 1;
  ShipResponse* response = ShipResponse::Instance;
  if (response) response->Call_PassengersToDrop();
  if (GearSystem::Instance) GearSystem::Instance->SetLever(GearSystem::kNeutral);
  if (my_ship) my_ship->SetKinematic(true);
  ShipController::shallowWater = true;
  if (GameManager::Instance) GameManager::Instance->MyCarGui_Go();
  if (IsPassengerMode()) {
    if (response && response->CharsIn) response->CharsIn->SetActive(false);
    if (response && response->CharsOut) response->CharsOut->SetActive(true);
    if (PassengersInOut::Instance)
      for (auto& c : PassengersInOut::Instance->Chars)
        if (c)
          if (auto* walker = c->GetComponent<AIWayPointMovement>()) walker->mb_IsStart = true;
  }
  if (!GameManager::AllStarsCollected) {
    LevelEnd::Note(LevelEnd::Reason::StarsMissing);
    GameManager::PickUpPointsCount = 0;
    if (GameManager::Instance && GameManager::Instance->ContinuePage)
      GameManager::Instance->ContinuePage->SetActive(true);
    return;
  }
  if (response) response->Call_PassengersToDrop();
  GameManager::PickUpPointsCount = 0;
}

void ParkAtDrop::SetFill(float amount) {
  if (!ProgressBar) return;
  if (auto* bar = ProgressBar->GetComponent<engine::Image>()) bar->fillAmount = amount;
}

void ParkAtDrop::ShowPanel(bool shown) {
  if (BarSliderBg) BarSliderBg->SetActive(shown);
}

ENGINE_COMPONENT(ParkAtDrop) {
  r.Field("ShipFront", &ParkAtDrop::ShipFront);
  r.Field("ShipBack", &ParkAtDrop::ShipBack);
  r.Field("BarSliderBg", &ParkAtDrop::BarSliderBg);
  r.Field("ProgressBar", &ParkAtDrop::ProgressBar);
  r.Op("ParkCheck", &ParkAtDrop::ParkCheck);
}

}  // namespace harbour

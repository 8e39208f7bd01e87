#include "game/missions/CraneController.h"

#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/GoodsController.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Show.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"

namespace harbour {

CraneController* CraneController::Instance = nullptr;

namespace {
constexpr float kHookWait = 0.3f;  // the crane driver takes a moment before the hook moves
constexpr float kStarTaskDelay = 2;

engine::Animator* CraneAnimator(const engine::Ref<engine::GameObject>& crane) {
  return crane ? crane->GetComponent<engine::Animator>() : nullptr;
}

void HoldCountDown(bool hold) {
  if (GameTimerHandler* timer = GameTimerHandler::Instance()) timer->isTimerUpdate = hold;
}
}  // namespace

void CraneController::OnCreated() {
  Instance = this;
  DisableGoods();
  if (auto* animator = CraneAnimator(Crane)) animator->SetEnabled(false);
}

void CraneController::Start() {
  if (auto* ship = world().FindWithTag(tags::kVehicle)) my_ship = ship->GetComponent<engine::Rigidbody>();
  if (my_ship) my_ship->SetKinematic(true);  // moored under the crane

  if (StaticVariables::my_levelSelected == 1) {
    Show(Help, true);
    HoldCountDown(true);  // the crane waits for CloseHelp
  } else {
    Show(Help, false);
    StartLoading();
    Invoke(&CraneController::ActiveCam, kLoadingSeconds);
    ShipController::shallowWater = false;
    HoldCountDown(false);
  }
  if (auto* cargo = CargoFor(StaticVariables::my_levelSelected)) cargo->SetActive(true);
}

// The hook follows the crane's animation controller: whoever switches it on (this crane or
// the level's help page) sets the lift going.
void CraneController::Update() {
  if (lifted_) return;
  auto* animator = CraneAnimator(Crane);
  if (loading_ || (animator && animator->enabled())) LiftCargo();
}

void CraneController::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void CraneController::CloseHelp() {
  StartLoading();
  Show(Help, false);
  Invoke(&CraneController::ActiveCam, kLoadingSeconds);
}

void CraneController::ActiveCam() {
  if (CameViewManager::Instance) CameViewManager::Instance->DoorCloseCam();
  if (my_ship) my_ship->SetKinematic(false);
  Show(CraneContainer, false);
  if (GoodsController::Instance) GoodsController::Instance->ActiveGoods();
  ShipController::shallowWater = false;
  HoldCountDown(false);
  DisableGoods();
  if (GameManager::Instance) {
    // The loading is the pick-up of a cargo level: the drive is handed over here, as a
    // boarding hands it over at a pier, so the level runs (and can be paused) from now on.
    GameManager::Instance->MyCarGui_Come();
    GameManager::Instance->Invoke(&GameManager::showStarTask, kStarTaskDelay);
  }

  // The empty hook goes back up and home.
  if (Hook && lifted_) {
    engine::Tween::Stop(*Hook);
    engine::Vec3 at = Hook->transform.position();
    legs_ = {{{at.x, hookRest_.y + liftHeight, at.z}, 1.2f, 0, false}, {hookRest_, 2.0f, 0, false}};
    RunLeg(0);
  }
}

void CraneController::DisableGoods() {
  Show(CraneContainer, false);
  Show(Tractors, false);
  Show(Lizards, false);
  Show(Grooves, false);
}

// Levels 1-10 cycle containers, tractors, lizards, grooves; later levels carry nothing.
engine::GameObject* CraneController::CargoFor(int level) const {
  if (level < 1 || level > 10) return nullptr;
  const engine::Ref<engine::GameObject>* kinds[] = {&CraneContainer, &Tractors, &Lizards, &Grooves};
  return kinds[(level - 1) % 4]->get();
}

void CraneController::StartLoading() {
  loading_ = true;
  if (auto* animator = CraneAnimator(Crane)) animator->SetEnabled(true);
}

// One round of the hook, well inside the loading time: down to the cargo on the quay,
// up clear of the ship's rail, across, and down until the cargo sits on its deck slot.
void CraneController::LiftCargo() {
  lifted_ = true;
  if (!Hook) return;
  hookRest_ = Hook->transform.position();
  engine::Vec3 grab = hookRest_ - engine::Vec3(0, hookReach, 0);
  engine::GameObject* cargo = CargoFor(StaticVariables::my_levelSelected);
  engine::Vec3 offset = cargo ? cargo->transform.position() - grab : engine::Vec3(0);

  engine::Vec3 slot = grab + offset;  // no ship to load: the hook just swings up and back down
  engine::GameObject* onShip =
      GoodsController::Instance ? GoodsController::Instance->CargoFor(StaticVariables::my_levelSelected) : nullptr;
  if (ShipSlot)
    slot = ShipSlot->transform.position();
  else if (onShip)
    slot = onShip->transform.position();
  else if (my_ship)
    slot = my_ship->transform().position();
  engine::Vec3 drop = slot - offset;
  float high = hookRest_.y + liftHeight;

  legs_.clear();
  if (hookReach > 0)
    legs_.push_back({grab, 0.9f, kHookWait, true});
  else if (cargo && !cargo->IsChildOf(*Hook))
    cargo->SetParent(Hook.get());  // hooked already
  legs_.push_back({{grab.x, high, grab.z}, 1.6f, legs_.empty() ? kHookWait : 0, false});
  legs_.push_back({{drop.x, high, drop.z}, 2.2f, 0, false});
  legs_.push_back({drop, 1.6f, 0, false});
  RunLeg(0);
}

// Each leg starts the next as it ends, so the round takes exactly the sum of its legs.
void CraneController::RunLeg(size_t index) {
  if (!Hook || index >= legs_.size()) return;
  Leg leg = legs_[index];
  engine::Ref<CraneController> self(this);
  auto next = [self, leg, index] {
    if (!self) return;
    engine::GameObject* cargo = self->CargoFor(StaticVariables::my_levelSelected);
    if (leg.hookCargo && cargo && self->Hook && !cargo->IsChildOf(*self->Hook)) cargo->SetParent(self->Hook.get());
    self->RunLeg(index + 1);
  };
  engine::Tween::MoveTo(*Hook, leg.to,
                        {.time = leg.seconds, .delay = leg.delay, .ease = "easeInOutSine", .onCompleteCall = next});
}

ENGINE_COMPONENT(CraneController) {
  r.Field("Crane", &CraneController::Crane);
  r.Field("CraneContainer", &CraneController::CraneContainer);
  r.Field("Tractors", &CraneController::Tractors);
  r.Field("Lizards", &CraneController::Lizards);
  r.Field("Grooves", &CraneController::Grooves);
  r.Field("my_ship", &CraneController::my_ship);
  r.Field("Help", &CraneController::Help);
  r.Field("Hook", &CraneController::Hook);
  r.Field("ShipSlot", &CraneController::ShipSlot);
  r.Field("liftHeight", &CraneController::liftHeight);
  r.Field("hookReach", &CraneController::hookReach);
  r.Op("CloseHelp", &CraneController::CloseHelp);
  r.Op("ActiveCam", &CraneController::ActiveCam);
  r.Op("DisableGoods", &CraneController::DisableGoods);
}

}  // namespace harbour

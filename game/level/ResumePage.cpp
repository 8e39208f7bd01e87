#include "game/level/ResumePage.h"

#include "engine/physics/Rigidbody.h"
#include "game/state/StaticVariables.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/LevelEnd.h"
#include "game/level/TimeManager.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/Trig_LC.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/GearSystem.h"
#include "game/ship/ShipController.h"

namespace harbour {

namespace {
// The level manager the page talks to: the one on GameM, else the scene's.
GameManager* ManagerOf(const engine::Ref<engine::GameObject>& gameM) {
  if (gameM)
    if (auto* gm = gameM->GetComponent<GameManager>()) return gm;
  return GameManager::Instance;
}
}  // namespace

// Each time the page opens it names the reason: the one the level noted when it stopped,
// else the one the flags tell (later rules override earlier ones).
void ResumePage::OnEnabled() {
  GameM = world().Find("GameManager");
  ShowReason();
}

void ResumePage::ShowReason() {
  if (!MatterReason) return;
  if (LevelEnd::reason != LevelEnd::Reason::None) {
    MatterReason->text = LevelEnd::Text(LevelEnd::reason);
    return;
  }
  // Without a count-down in the scene the time counts as not run out.
  GameTimerHandler* timer = GameTimerHandler::Instance();
  const bool timeOut = timer && timer->mf_LevelCompleteTimer <= 0;
  const bool timeLeft = !timer || timer->mf_LevelCompleteTimer >= 0;
  if (timeOut) MatterReason->text = "Sorry! Time-Out";
  if (Trig_LC::IsHit) MatterReason->text = "Do not hit ships and other objects!";
  if (!GameManager::AllStarsCollected && timeLeft && !Trig_LC::IsHit)
    MatterReason->text = "You did not collect all the stars!";
}

// Continuing is free: a hit puts the ship back 40 units and releases it after 2 s, a
// time-out gives 50 more seconds; with no reason left at all the level is won.
void ResumePage::ContinueClick() {
  isSkipLevel = false;
  // Continuing is a fresh go: a brush with another ship must not leave the level unwinnable.
  StaticVariables::sv_levelFailed = false;
  GameTimerHandler* timer = GameTimerHandler::Instance();
  const bool hit = Trig_LC::IsHit;
  const bool timeUp = TimeManager::timerfalse;
  const bool stars = GameManager::AllStarsCollected;
  const bool held = timer && timer->isTimerUpdate;
  GameManager* gm = ManagerOf(GameM);

  // Play goes on: whatever stops it next is a new reason.
  LevelEnd::Clear();
  if (!stars && !hit && !timeUp && !held) {
    gameObject().SetActive(false);
    if (gm) gm->LevelWin();
    ShipController::shallowWater = true;
  } else if (hit && !timeUp) {
    gameObject().SetActive(false);
    if (gm && gm->my_playerShip) {
      engine::GameObject& ship = *gm->my_playerShip;
      // A jump back, not a voyage: the ship must not brush every volume on the way.
      engine::Vec3 back = ship.transform.position() - engine::Vec3(0, 0, 40);
      if (auto* body = ship.GetComponent<engine::Rigidbody>()) {
        body->Teleport(back, engine::Quat(1, 0, 0, 0));
      } else {
        ship.transform.SetPosition(back);
        ship.transform.SetRotation(engine::Quat(1, 0, 0, 0));
      }
      if (auto* controller = ship.GetComponent<ShipController>()) controller->SetEnabled(true);
    }
    if (gm && gm->Controls_UI) {
      engine::GameObject& controls = *gm->Controls_UI;
      controls.SetActive(true);
      const auto& children = controls.children();
      for (size_t k = 0; k < std::min<size_t>(3, children.size()); ++k) children[k]->SetActive(true);
    }
    ShipController::shallowWater = true;
    if (GearSystem::Instance) GearSystem::Instance->SetLever(GearSystem::kNeutral);
    Invoke(&ResumePage::MoveShip, 2);
    if (CraneCameraControl::obj) CraneCameraControl::obj->islevelFial = false;
  } else if (timeUp || (held && !hit)) {
    if (timer) {
      timer->mf_LevelCompleteTimer = 50;
      timer->isTimerUpdate = false;
    }
    gameObject().SetActive(false);
  }
  Trig_LC::IsHit = false;
}

// The ship goes again, seen from the swipe orbit camera.
void ResumePage::MoveShip() {
  ShipController::shallowWater = false;
  if (CameViewManager* views = CameViewManager::Instance) {
    if (views->Swipe_Cam) views->Swipe_Cam->SetEnabled(true);
    if (views->view_Cam) views->view_Cam->SetEnabled(false);
  }
}

void ResumePage::CanceClick() {
  if (GameManager* gm = ManagerOf(GameM)) gm->LevelFail();
  gameObject().SetActive(false);
  Trig_LC::IsHit = false;
}

// Skipping counts as a win in every respect.
void ResumePage::SkipLevel() {
  isSkipLevel = true;
  StaticVariables::sv_levelFailed = false;  // else the win below would be refused after a ship contact
  gameObject().SetActive(false);
  if (GameManager* gm = ManagerOf(GameM)) gm->LevelWin();
  ShipController::shallowWater = true;
  Trig_LC::IsHit = false;
}

ENGINE_COMPONENT(ResumePage) {
  r.Field("MatterReason", &ResumePage::MatterReason);
  r.Field("Btns", &ResumePage::Btns);
  r.Field("Panel_Tit", &ResumePage::Panel_Tit);
  r.Field("GameM", &ResumePage::GameM);
  r.Field("isSkipLevel", &ResumePage::isSkipLevel);
  r.Op("ContinueClick", &ResumePage::ContinueClick);
  r.Op("CanceClick", &ResumePage::CanceClick);
  r.Op("SkipLevel", &ResumePage::SkipLevel);
  r.Op("MoveShip", &ResumePage::MoveShip);
}

}  // namespace harbour

#include "game/missions/ShipResponse.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Codec.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/menu/watchvideo.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/PassengersInOut.h"
#include "game/scenes/Effects.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/HullBob.h"
#include "game/ship/ShipController.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

ShipResponse* ShipResponse::Instance = nullptr;
bool ShipResponse::ClimbUP = false;
bool ShipResponse::DropDown = false;
bool ShipResponse::Is_LevelComp = false;

namespace {
using engine::Vec3;

// Transport is tested first: with both mode keys at 1 the game is in transport mode.

constexpr float kStarEffectSeconds = 0.5f;
constexpr float kDoorHeightOpen = 0.76f;
constexpr Vec3 kDoorOpenAngles{0, 90, -90};
constexpr Vec3 kGangwayBoarding{-1.56f, 1.52f, -14.75f};
constexpr Vec3 kGangwayDrop{-1.68f, 1.55f, -14.75f};
constexpr Vec3 kLeafOut{-1.36f, 0.74f, -14.71f};
constexpr Vec3 kGangwayStowed{-1.37f, 1.52f, -11.96f};
constexpr Vec3 kLeafStowed{-1.36f, 0.74f, -12.0f};
constexpr float kPierSearch = 20;  // how far to either side a pier is looked for

engine::TweenOptions Local(float time, float delay = 0) {
  return {.time = time, .delay = delay, .ease = "linear", .space = engine::Space::Local};
}

void MoveLocal(const engine::Ref<engine::GameObject>& o, const Vec3& to, float time, float delay = 0) {
  if (o) engine::Tween::MoveTo(*o, to, Local(time, delay));
}

// Scales only the height; width and depth stay as they are now.
void ScaleHeight(const engine::Ref<engine::GameObject>& o, float height, float time, float delay = 0) {
  if (!o) return;
  Vec3 s = o->transform.localScale();
  engine::Tween::ScaleTo(*o, {s.x, height, s.z}, Local(time, delay));
}

void SetBobbing(const engine::Ref<engine::GameObject>& bobble, bool on) {
  if (!bobble) return;
  if (HullBob* bob = bobble->GetComponent<HullBob>()) bob->SetEnabled(on);
}
}  // namespace

void ShipResponse::Start() {
  Instance = this;
  ClimbUP = false;
  DropDown = false;
  Is_LevelComp = false;
  dropped_ = false;
  // The passengers belong to the level being played: its pick-up pier's group boards, its
  // destination's group comes ashore. The one coming ashore is aboard, out of sight, until then.
  if (!CharsIn) CharsIn = world().Find("PassengersIn");
  if (!CharsOut) CharsOut = world().Find("PassengersOut");
  if (IsPassengerMode() && CharsOut && CharsOut != CharsIn) CharsOut->SetActive(false);
  // This ship's own hull first: other ships of the level may carry one of the same name.
  engine::GameObject* bob = gameObject().FindChild("Bobble");
  Bobble = bob ? bob : world().Find("Bobble");
  Star_BGS = world().FindComponent<engine::AudioSource>("Star_BGS");
  Door_BGS = world().FindComponent<engine::AudioSource>("Door_BGS");
  Park_BGS = world().FindComponent<engine::AudioSource>("Park_BGS");
}

void ShipResponse::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void ShipResponse::OnTriggerEntered(engine::Collider& other) {
  engine::GameObject& o = other.gameObject();
  if (o.CompareTag(tags::kAiShip)) {
    if (!Is_LevelComp) StaticVariables::sv_levelFailed = true;
  } else if (o.CompareTag(tags::kDrop)) {
    // A destination that is a plain volume: no parking check, no win.
    DropDown = true;
    DoorCam(true);
    Invoke(&ShipResponse::DoorOpen, 0.2f);
  } else if (o.CompareTag(tags::kRing)) {
    CollectStar(o);
  }
  // "PICKUP" is judged by the pier's parking check.
}

void ShipResponse::CollectStar(engine::GameObject& star) {
  // Retagged first, so the ship's other colliders entering the same star don't count it.
  star.tag = tags::kStar;
  watchvideo::ShipPosi = transform().position();
  watchvideo::ShipRot = transform().rotation();
  // A continued level needs to know which ship to put back there.
  watchvideo::Ship = &gameObject();
  if (GameManager::Instance) GameManager::Instance->CheckLevelComplete();
  Vec3 s = star.transform.localScale();
  engine::Tween::ScaleTo(star, {5, 5, s.z}, {.time = 0.3f, .delay = 0.2f, .ease = "linear"});
  engine::Tween::MoveToY(star, 30, Local(2.5f, 0.3f));
  world().Destroy(star, 2);
  if (Star_BGS) Star_BGS->Play();
  SpawnEffect(world(), resources::kStarEffect, star.transform.position(), kStarEffectSeconds);
}

// The door opens on the side of the quay the ship lies along: the nearer solid to port or to
// starboard. The door's frame and the door camera are mirrored across the ship when needed;
// the door's own moves are in the frame's coordinates, so they mirror with it.
void ShipResponse::FaceDoorToPier() {
  if (!DoorSetup) return;
  engine::GameObject* frame = DoorSetup->parent();
  if (!frame || frame->parent() != &gameObject()) return;
  const ShipController* controller = GetComponent<ShipController>();
  const engine::LayerMask solids = controller ? controller->obstacleMask : engine::LayerMask::Everything();
  engine::Transform& ship = transform();
  const Vec3 from = ship.position() + Vec3(0, 1.5f, 0);
  const Vec3 right = ship.rotation() * engine::kRight;
  auto reach = [&](const Vec3& direction) {
    auto hit = engine::Physics::Raycast(world(), from, direction, kPierSearch, solids);
    return hit ? hit->distance : kPierSearch + 1;
  };
  const float starboard = reach(right), port = reach(-right);
  if (starboard > kPierSearch && port > kPierSearch) return;
  const bool pierToStarboard = starboard <= port;

  engine::Transform& f = frame->transform;
  const Vec3 door = f.localPosition() + f.localRotation() * kGangwayStowed;
  if ((door.x >= 0) == pierToStarboard) return;
  const Vec3 mirrored{-door.x, door.y, door.z};
  const float yaw = engine::QuatToEuler(f.localRotation()).y;
  const engine::Quat turned = engine::AngleAxis(-yaw, engine::kUp);
  f.SetLocalRotation(turned);
  f.SetLocalPosition(mirrored - turned * kGangwayStowed);
  if (engine::GameObject* camera = gameObject().FindChild("DoorCamera")) {
    Vec3 at = camera->transform.localPosition();
    camera->transform.SetLocalPosition({-at.x, at.y, at.z});
  }
}

void ShipResponse::Call_PassengersToClimb() {
  FaceDoorToPier();
  ClimbUP = true;
  DoorCam(true);
  MoveLocal(DoorSetup, kGangwayBoarding, 0.7f);
  MoveLocal(DoorScale, kLeafOut, 0.7f);
  Invoke(&ShipResponse::DoorOpen, 1);
}

void ShipResponse::Call_PassengersToDrop() {
  FaceDoorToPier();
  dropped_ = true;
  if (Park_BGS) Park_BGS->Play();
  DropDown = true;
  if (PassengersInOut::Instance) PassengersInOut::Instance->BackFromShip(PassengersIndex);
  const bool passenger = IsPassengerMode();
  if (passenger) DoorCam(true);
  ScaleHeight(DoorSetup, kDoorHeightOpen, 0, 0.5f);
  MoveLocal(DoorSetup, kGangwayDrop, 0.7f);
  MoveLocal(DoorScale, kLeafOut, 0.7f);
  Invoke(&ShipResponse::DoorOpen, 1);
  if (GameTimerHandler* timer = GameTimerHandler::Instance()) timer->isTimerUpdate = true;
  // The goals are judged now, once: stars collected during the wait don't count.
  const bool goalsMet = GameManager::PickUpPoints == GameManager::PickUpPointsCount && GameManager::AllStarsCollected;
  if (!goalsMet) return;
  if (passenger) Invoke(&ShipResponse::Call_LevelWin, 3);
  if (IsTransportMode()) Invoke(&ShipResponse::Call_LevelWin, 1);
}

void ShipResponse::DoorOpen() {
  ShipController::shallowWater = true;
  ScaleHeight(DoorSetup, kDoorHeightOpen, 0);
  if (DoorScale) engine::Tween::RotateTo(*DoorScale, kDoorOpenAngles, Local(0.75f));
  if (ClimbUP) {
    Invoke(&ShipResponse::InvisibleChar, 5);
    ClimbUP = false;
  } else if (DropDown) {
    if (PassengersInOut::Instance) PassengersInOut::Instance->MensPresent(0);
    ClimbUP = true;
    Invoke(&ShipResponse::DoorOpen, 2);
    DropDown = false;
  }
  CameraFollow::camviewvalue = 4;
  CancelInvoke(&ShipResponse::DoorClose);
  Invoke(&ShipResponse::DoorClose, 8);
  CancelInvoke(&ShipResponse::DoorSound);
  Invoke(&ShipResponse::DoorSound, 1);
}

void ShipResponse::DoorSound() {
  if (!Door_BGS) return;
  Door_BGS->Play();
  engine::Tween::AudioTo(Door_BGS->gameObject(), 0.75f, {.time = 1});
}

// Passengers who walked aboard vanish inside; once they have been set down at the
// destination they stay on its pier.
void ShipResponse::InvisibleChar() {
  if (dropped_) return;
  if (PassengersInOut::Instance) PassengersInOut::Instance->MensAbsent(PassengersIndex - 1);
}

void ShipResponse::DoorClose() {
  if (DoorScale) {
    Vec3 e = DoorScale->transform.localEulerAngles();
    engine::Tween::RotateTo(*DoorScale, {e.x, e.y, -1}, Local(0.75f));
  }
  MoveLocal(DoorSetup, kGangwayStowed, 0.7f, 1);
  ScaleHeight(DoorSetup, 0, 0.7f, 1.5f);
  MoveLocal(DoorScale, kLeafStowed, 0.7f, 1);
  if (engine::Rigidbody* rb = body()) rb->SetKinematic(false);
  SetBobbing(Bobble, true);
  Invoke(&ShipResponse::Move_ship, 0.8f);
}

void ShipResponse::Move_ship() {
  if (Is_LevelComp) {
    // The level is won: the ship stays moored while the result page shows.
    ShipController::shallowWater = true;
    if (engine::Rigidbody* rb = body()) rb->SetKinematic(true);
    return;
  }
  ShipController::shallowWater = false;
  DoorCam(false);
  if (GameManager::Instance) {
    GameManager::Instance->MyCarGui_Come();
    GameManager::Instance->Invoke(&GameManager::showStarTask, 1);
  }
}

void ShipResponse::Call_LevelWin() {
  if (GameManager::Instance) GameManager::Instance->LevelWin();
  if (engine::Rigidbody* rb = body()) rb->SetKinematic(true);
  // Only a win that counted keeps the ship moored; a failed level's ship is handed back.
  if (StaticVariables::sv_levelComplete && !StaticVariables::sv_levelFailed) Is_LevelComp = true;
}

void ShipResponse::FreezeShip() {
  if (engine::Rigidbody* rb = body()) rb->SetKinematic(true);
}

void ShipResponse::DoorCam(bool open) {
  if (!CameViewManager::Instance) return;
  if (open)
    CameViewManager::Instance->DoorOpenCam();
  else
    CameViewManager::Instance->DoorCloseCam();
}

engine::Rigidbody* ShipResponse::body() const { return gameObject().GetComponent<engine::Rigidbody>(); }

ENGINE_COMPONENT(ShipResponse) {
  r.Field("DoorSetup", &ShipResponse::DoorSetup);
  r.Field("DoorScale", &ShipResponse::DoorScale);
  r.Field("Bobble", &ShipResponse::Bobble);
  r.Field("Star_BGS", &ShipResponse::Star_BGS);
  r.Field("Door_BGS", &ShipResponse::Door_BGS);
  r.Field("Park_BGS", &ShipResponse::Park_BGS);
  r.Field("PassengersIndex", &ShipResponse::PassengersIndex);
  r.Field("CharsIn", &ShipResponse::CharsIn);
  r.Field("CharsOut", &ShipResponse::CharsOut);
  r.Field("BoardingPath", &ShipResponse::BoardingPath);
  r.Static("ClimbUP", &ShipResponse::ClimbUP);
  r.Static("DropDown", &ShipResponse::DropDown);
  r.Static("Is_LevelComp", &ShipResponse::Is_LevelComp);
  r.Op("Call_PassengersToClimb", &ShipResponse::Call_PassengersToClimb);
  r.Op("Call_PassengersToDrop", &ShipResponse::Call_PassengersToDrop);
  r.Op("DoorOpen", &ShipResponse::DoorOpen);
  r.Op("DoorSound", &ShipResponse::DoorSound);
  r.Op("InvisibleChar", &ShipResponse::InvisibleChar);
  r.Op("DoorClose", &ShipResponse::DoorClose);
  r.Op("Move_ship", &ShipResponse::Move_ship);
  r.Op("Call_LevelWin", &ShipResponse::Call_LevelWin);
  r.Op("FreezeShip", &ShipResponse::FreezeShip);
}

}  // namespace harbour

/*
 * Ends the run when an object tagged as the player's vehicle enters the trigger. The handler
 * records the hit in class-wide state, then plays the sound, freezes this object, takes the
 * controls away and shows the continue page. Start clears the shared flag and looks up the sound
 * the handler plays.
 */
#include "game/missions/Trig_LC.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnd.h"
#include "game/scenes/Effects.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"

namespace harbour {

bool Trig_LC::IsHit = false;

namespace {
constexpr float kFireRise = 3;  // the flames sit this far above the ship's origin
constexpr float kFireSeconds = 5;
}  // namespace

void Trig_LC::Start() {
  // Statics outlive a scene, so without this a hit from an earlier run would still count.
  IsHit = false;
  Hit_BGS = world().FindComponent<engine::AudioSource>("Hit_BGS");
}

void Trig_LC::OnTriggerEntered(engine::Collider& other) {
  engine::GameObject& ship = other.gameObject();
  if (!ship.CompareTag(tags::kVehicle)) return;
  // A won level is over: a ship drifting into the moored player must not reopen it.
  if (StaticVariables::sv_levelComplete) return;

  IsHit = true;
  LevelEnd::Note(LevelEnd::Reason::Hit);
  if (Hit_BGS) Hit_BGS->Play();
  if (CraneCameraControl::obj) CraneCameraControl::obj->islevelFial = true;
  GameManager* manager = GameManager::Instance;
  if (manager) manager->MyCarGui_Go();
  // The body held here is this object's own, which also halts a StraightVehicle beside it, whose
  // Update leaves a kinematic body alone; the ship only loses its controller below.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  GameManager::AI_Ship = &gameObject();
  if (auto* controller = ship.GetComponent<ShipController>()) controller->SetEnabled(false);
  if (manager && manager->ContinuePage) manager->ContinuePage->SetActive(true);

  // The wreck burns for a while.
  SpawnEffect(world(), resources::kHitEffect, ship.transform.position() + engine::Vec3(0, kFireRise, 0), kFireSeconds);
}

ENGINE_COMPONENT(Trig_LC) {
  r.Static("IsHit", &Trig_LC::IsHit);
  r.Field("Hit_BGS", &Trig_LC::Hit_BGS);
}

}  // namespace harbour

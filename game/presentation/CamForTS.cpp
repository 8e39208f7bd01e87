/*
 * At_FirstTruck only changes the goal; Update then covers part of the remaining way each frame, so
 * a new choice in mid-glide bends the path without a jump. Start takes the front of the list,
 * which relies on Validate having refused an empty one.
 */
#include "game/presentation/CamForTS.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/tween/Tween.h"

namespace harbour {

CamForTS* CamForTS::Instance = nullptr;

namespace {
const engine::Vec3 kAside{0.5f, 0, 0};  // a little off the viewpoint, so the ship sits off-centre
constexpr float kFollow = 2;
}  // namespace

void CamForTS::Validate() const {
  if (Truck_CamPos.empty()) throw engine::FieldCheck("Truck_CamPos", "the showroom needs a viewpoint for each ship");
  for (size_t i = 0; i < Truck_CamPos.size(); ++i)
    if (!Truck_CamPos[i]) throw engine::FieldCheck("Truck_CamPos", "viewpoint " + std::to_string(i) + " is not set");
}

void CamForTS::Start() {
  Instance = this;
  camPos = Truck_CamPos.front();
  if (Menu_BGS) {
    Menu_BGS->Play();
    engine::Tween::AudioTo(Menu_BGS->gameObject(), 0.75f, {.time = 3});
  }
}

void CamForTS::OnDestroyed() {
  // Cleared only if it still points here, so a camera that has since taken over is kept.
  if (Instance == this) Instance = nullptr;
}

void CamForTS::Update() {
  if (!camPos) return;
  // At 60 frames a second k is about 0.033; the clamp keeps a frame longer than half a second from
  // overshooting.
  float k = engine::Clamp01(kFollow * time().deltaTime);
  engine::Transform& cam = transform();
  cam.SetPosition(engine::Lerp(cam.position(), camPos->transform.position() + kAside, k));
  cam.SetRotation(glm::slerp(cam.rotation(), camPos->transform.rotation(), k));
}

void CamForTS::At_FirstTruck(int index) {
  // An index out of range leaves the present goal in place.
  if (index >= 0 && index < int(Truck_CamPos.size())) camPos = Truck_CamPos[size_t(index)];
}

ENGINE_COMPONENT(CamForTS) {
  r.Field("Truck_CamPos", &CamForTS::Truck_CamPos);
  r.Field("Menu_BGS", &CamForTS::Menu_BGS);
  r.Op("At_FirstTruck", &CamForTS::At_FirstTruck);
}

}  // namespace harbour

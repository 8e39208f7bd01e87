/*
 * The viewpoint operations only set camPos, and Update closes part of the remaining gap each
 * frame. Sett_Pos and Main_Pos also book the next step, so calling Main_Pos directly leads on to
 * level selection too.
 */
#include "game/presentation/MenuCamAnim.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

MenuCamAnim* MenuCamAnim::Instance = nullptr;

void MenuCamAnim::Start() {
  Instance = this;
  // This replaces any View set in the scene.
  View = world().FindWithTag(tags::kVehicle);
  camPos = SecCamPos;
}

void MenuCamAnim::OnDestroyed() {
  // A newer camera that has taken over Instance is left in place.
  if (Instance == this) Instance = nullptr;
}

void MenuCamAnim::Update() {
  engine::Transform& t = transform();
  // At 60 frames a second this is about 0.0024 of the gap, so the glide slows as it nears.
  if (camPos) t.SetPosition(engine::Lerp(t.position(), camPos->transform.position(), time().deltaTime / kGlide));
  if (View) t.LookAt(View->transform.position());
}

void MenuCamAnim::LvlSel_Pos() { camPos = SecCamPos; }

void MenuCamAnim::Sett_Pos() {
  camPos = SettCamPos;
  Invoke(&MenuCamAnim::Main_Pos, 15);
}

void MenuCamAnim::Main_Pos() {
  camPos = FirstCamPos;
  Invoke(&MenuCamAnim::LvlSel_Pos, 10);
}

ENGINE_COMPONENT(MenuCamAnim) {
  r.Field("View", &MenuCamAnim::View);
  r.Field("FirstCamPos", &MenuCamAnim::FirstCamPos);
  r.Field("SecCamPos", &MenuCamAnim::SecCamPos);
  r.Field("SettCamPos", &MenuCamAnim::SettCamPos);
  r.Op("LvlSel_Pos", &MenuCamAnim::LvlSel_Pos);
  r.Op("Sett_Pos", &MenuCamAnim::Sett_Pos);
  r.Op("Main_Pos", &MenuCamAnim::Main_Pos);
}

}  // namespace harbour

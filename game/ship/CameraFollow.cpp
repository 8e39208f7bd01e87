/*
 * Moves its own transform by a view number that is static, so it belongs to the class and
 * OnCreated has to set it back for each new level camera. Start finds the anchors by name, and
 * PhysicsStep leaves early when one its view cannot do without is absent. Whichever view ran, the
 * pose it leaves then goes through ClearSight, except for the bridge.
 */
#include "game/ship/CameraFollow.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/CameraClearance.h"
#include "game/ship/CraneCameraControl.h"
#include "game/state/PrefKeys.h"

namespace harbour {

int CameraFollow::camviewvalue = 5;

void CameraFollow::OnCreated() {
  camviewvalue = 5;
  if (engine::GameObject* ship = world().FindWithTag(tags::kVehicle)) Player1 = &ship->transform;
}

void CameraFollow::Start() {
  CubeCamara = world().Find("CubeCamera");
  Door_Camara = world().Find("DoorCamera");
  FrontCam = world().Find("FrontCam");
  if (engine::PrefStore::GetInt(keys::kPassenger) == 1) Door = world().FindWithTag(tags::kDoor);
  Campos = world().Find("CamPos");
}

void CameraFollow::CameraSwitch() {
  // From 4 this gives 5 and from the opening 5 it gives 6; both wrap to 1, so stepping never leads
  // back to view 5.
  camviewvalue += 1;
  if (camviewvalue > 4) camviewvalue = 1;
}

void CameraFollow::PhysicsStep() {
  // Once the level is lost the camera stays where it is, leaving the picture to the circling done
  // by CraneCameraControl.
  if (CraneCameraControl::obj && CraneCameraControl::obj->islevelFial) return;
  const float dt = time().fixedDeltaTime;
  engine::Transform& cam = transform();
  using engine::Lerp;
  using engine::Vec3;
  switch (camviewvalue) {
    case 1:
      if (!Campos || !CubeCamara || !Player1) return;
      // Two smoothings in a row: the marker trails the anchor and the camera trails the marker.
      // With a step of 0.02 s they close 6% and 10% of their gaps.
      Campos->transform.SetPosition(Lerp(Campos->transform.position(), CubeCamara->transform.position(), 3 * dt));
      cam.SetPosition(Lerp(cam.position(), Campos->transform.position() + Vec3(0, 5, -5), 5 * dt));
      cam.LookAt(Player1->position());
      cam.SetParent(&CubeCamara->transform, true);
      break;
    case 2:
      if (!FrontCam) return;
      cam.SetPosition(FrontCam->transform.position());
      cam.SetRotation(FrontCam->transform.rotation());
      cam.SetParent(&FrontCam->transform, true);
      break;
    case 3:
      if (!Campos || !CubeCamara || !FrontCam) return;
      // From the anchor towards the marker: the marker lands most of the way on the anchor.
      Campos->transform.SetPosition(Lerp(CubeCamara->transform.position(), Campos->transform.position(), 3 * dt));
      cam.SetPosition(Lerp(cam.position(), Campos->transform.position() + Vec3(0, 40, -3), 3 * dt));
      cam.LookAt(FrontCam->transform.position());
      cam.SetParent(&CubeCamara->transform, true);
      break;
    case 4:
      if (!Door_Camara) return;
      // Views 1 to 3 leave the camera as a child of an anchor; it is detached first so that the
      // anchor no longer carries it along.
      cam.SetParent(nullptr, true);
      cam.SetPosition(Lerp(cam.position(), Door_Camara->transform.position(), 2 * dt));
      if (Door) cam.LookAt(Door->transform.position());  // found at start in passenger mode only
      break;
    case 5:
      if (!Campos) return;
      cam.SetParent(nullptr, true);
      // This class moves the marker only in views 1 and 3; here its pose is copied without
      // smoothing.
      cam.SetPosition(Campos->transform.position());
      cam.SetRotation(Campos->transform.rotation());
      break;
    default:
      return;
  }
  // The bridge view sits on the ship itself; every other view looks at it from outside.
  if (camviewvalue != 2 && Player1)
    cam.SetPosition(ClearSight(world(), Player1->position() + Vec3(0, 2, 0), cam.position(), obstacleMask));
}

ENGINE_COMPONENT(CameraFollow) {
  r.Field("obstacleMask", &CameraFollow::obstacleMask);
  r.Static("camviewvalue", &CameraFollow::camviewvalue);
  r.Op("CameraSwitch", &CameraFollow::CameraSwitch);
}

}  // namespace harbour

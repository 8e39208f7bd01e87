/*
 * Starts one endless tween on the object from values set in the scene and leaves the tween engine
 * to run it, so there is no per-frame work here. Start reads the flags and amounts once; changing
 * them while the tween runs does not alter it. StopTween ends the motion.
 */
#include "game/presentation/All_LS_Animations.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tween.h"

namespace harbour {

void All_LS_Animations::Start() {
  // With no flag set nothing is started, and the object stays as it was placed.
  if (isScale)
    engine::Tween::ScaleBy(gameObject(), {ScaleX, ScaleY, ScaleZ},
                           {.time = Time, .ease = "easeInOutSine", .loop = engine::LoopType::PingPong});
  else if (isRotate)
    engine::Tween::RotateTo(
        gameObject(), {RotateX, RotateY, RotateZ},
        {.time = Time, .ease = "easeInOutSine", .loop = engine::LoopType::PingPong, .space = engine::Space::Local});
  else if (isPunch)
    engine::Tween::PunchScale(gameObject(), {0, PunchY, 0}, {.time = Time, .loop = engine::LoopType::Loop});
}

// The tween is found by its object, since Start keeps no handle to it.
void All_LS_Animations::StopTween() { engine::Tween::Stop(gameObject()); }

ENGINE_COMPONENT(All_LS_Animations) {
  r.Field("isScale", &All_LS_Animations::isScale);
  r.Field("ScaleX", &All_LS_Animations::ScaleX);
  r.Field("ScaleY", &All_LS_Animations::ScaleY);
  r.Field("ScaleZ", &All_LS_Animations::ScaleZ);
  r.Field("isRotate", &All_LS_Animations::isRotate);
  r.Field("RotateX", &All_LS_Animations::RotateX);
  r.Field("RotateY", &All_LS_Animations::RotateY);
  r.Field("RotateZ", &All_LS_Animations::RotateZ);
  r.Field("isPunch", &All_LS_Animations::isPunch);
  r.Field("PunchY", &All_LS_Animations::PunchY);
  r.Field("Time", &All_LS_Animations::Time);
  r.Field("label", &All_LS_Animations::label);
  r.Op("StopTween", &All_LS_Animations::StopTween);
}

}  // namespace harbour

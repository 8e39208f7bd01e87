#pragma once
// One looping animation chosen by its flags when it starts (the first set wins): a scale
// breathing in and out, a rotation swinging to and fro, or a punch of the scale.
#include <string>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class All_LS_Animations : public engine::Component {
 public:
  bool isScale = false;
  float ScaleX = 1, ScaleY = 1, ScaleZ = 1;
  bool isRotate = false;
  float RotateX = 0, RotateY = 0, RotateZ = 0;
  bool isPunch = false;
  float PunchY = 0;
  float Time = 1;
  std::string label;  // for whoever edits the scene

  void Start() override;
  void StopTween();
};

}  // namespace harbour

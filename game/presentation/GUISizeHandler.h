#pragma once
// The screen size the interface was laid out for, kept with the scene; nothing reads it.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class GUISizeHandler : public engine::Component {
 public:
  int screenWidth = 1280;
  int screenHeight = 800;
};

}  // namespace harbour

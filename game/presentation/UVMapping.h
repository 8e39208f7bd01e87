#pragma once
// Scrolls its material's "_MainTex" offset by a speed per second on the axes it moves.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class UVMapping : public engine::Component {
 public:
  engine::Ref<engine::Renderer> _Material;  // the renderer whose material scrolls; its own if unset
  float mf_XSpeed = 0;
  float mf_YSpeed = 0;
  bool mb_IsXMovement = false;
  bool mb_IsYMovement = false;
  engine::Vec2 Val{0};

  void Start() override;
  void Update() override;
};

}  // namespace harbour

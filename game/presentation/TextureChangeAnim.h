#pragma once
// Glows from green to red: a second after the start and then every 2 s, its material's
// colour runs from green to red in a second.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class TextureChangeAnim : public engine::Component {
 public:
  engine::Renderer* rend = nullptr;  // found when it starts

  void Start() override;
  void Fade();
};

}  // namespace harbour

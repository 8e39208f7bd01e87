#pragma once
// The texture offset the scrolling decorations move: the material's main picture.
#include "engine/render/Material.h"

namespace harbour {

inline engine::MaterialProperty MainTexture() {
  static const engine::MaterialProperty property = engine::MaterialProperty::Register("_MainTex");
  return property;
}

}  // namespace harbour

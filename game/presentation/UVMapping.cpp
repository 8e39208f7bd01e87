/*
 * Adds speed times frame time to a texture offset kept in Val and writes it to the material on
 * each update that has a moving axis.
 */
#include "game/presentation/UVMapping.h"

#include "engine/data/Registry.h"
#include "engine/render/Renderer.h"
#include "game/presentation/TextureOffsets.h"

namespace harbour {

void UVMapping::Start() {
  if (!_Material) _Material = GetComponent<engine::Renderer>();
  // Starting from the material's own offset avoids a jump on the first update.
  if (_Material) Val = _Material->material.GetTextureOffset(MainTexture());
}

void UVMapping::Update() {
  const float dt = time().deltaTime;
  // At speed 0.5 and a frame of 0.02 s, the offset grows by 0.01.
  if (mb_IsXMovement) Val.x += mf_XSpeed * dt;
  if (mb_IsYMovement) Val.y += mf_YSpeed * dt;
  if ((mb_IsXMovement || mb_IsYMovement) && _Material) _Material->material.SetTextureOffset(MainTexture(), Val);
}

ENGINE_COMPONENT(UVMapping) {
  r.Field("_Material", &UVMapping::_Material);
  r.Field("mf_XSpeed", &UVMapping::mf_XSpeed);
  r.Field("mf_YSpeed", &UVMapping::mf_YSpeed);
  r.Field("mb_IsXMovement", &UVMapping::mb_IsXMovement);
  r.Field("mb_IsYMovement", &UVMapping::mb_IsYMovement);
}

}  // namespace harbour

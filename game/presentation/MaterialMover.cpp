/*
 * Adds up an offset from the frame times and writes it to the material property that textureName
 * resolves to.
 */
#include "game/presentation/MaterialMover.h"

#include "engine/data/Codec.h"
#include "engine/data/Registry.h"
#include "engine/render/Renderer.h"
#include "game/presentation/TextureOffsets.h"

namespace harbour {

void MaterialMover::Validate() const {
  if (!engine::MaterialProperty::Find(textureName))
    throw engine::FieldCheck(
        "textureName", "no texture called \"" + textureName + "\"; known: " + engine::MaterialProperty::KnownNames());
}

void MaterialMover::AfterUpdate() {
  // Added before the checks below, so it grows even when nothing is drawn: at rate 1 it gains 2.5
  // in 2.5 s.
  uvOffset += uvAnimationRate * time().deltaTime;
  auto* r = GetComponent<engine::Renderer>();
  if (!r || materialIndex != 0) return;
  // Looked up each frame, so a name changed later takes effect and an unknown one is skipped.
  if (auto property = engine::MaterialProperty::Find(textureName)) r->material.SetTextureOffset(*property, uvOffset);
}

ENGINE_COMPONENT(MaterialMover) {
  r.Field("materialIndex", &MaterialMover::materialIndex);
  r.Field("uvAnimationRate", &MaterialMover::uvAnimationRate);
  r.Field("textureName", &MaterialMover::textureName);
  r.Field("uvOffset", &MaterialMover::uvOffset);
}

}  // namespace harbour

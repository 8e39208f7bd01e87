/*
 * Copies camera, light and shadow values into a program's uniforms; the program must already be in
 * use, because Set writes to the current one.
 */
#include "engine/render/gl/LitUniforms.h"

#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/Lighting.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine {

void SetLitUniforms(GlProgram& program, const CameraView& view, const Lighting& light, const Mat4& shadowMatrix) {
  program.Set("uViewProjection", view.viewProjection);
  program.Set("uCameraPos", view.position);
  program.Set("uToSun", light.toSun);
  program.Set("uSunColor", light.sunColor);
  program.Set("uSkyTop", light.skyTop);
  program.Set("uSkyHorizon", light.horizon);
  program.Set("uGround", light.ground);
  program.Set("uFogDensity", light.fogDensity);
  program.Set("uShadowMatrix", shadowMatrix);
  // Size of one shadow texel in texture coordinates: a map 2048 wide would give 1/2048.
  program.Set("uShadowTexel", 1.0f / float(ShadowMap::kSize));
  // The texture unit GlRenderer binds the shadow map to.
  program.Set("uShadowMap", 1);
}

}  // namespace engine

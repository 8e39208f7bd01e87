#pragma once
// The uniforms every lit, shadowed, fogged surface shader shares (the scene's meshes and
// the water), set in one place so the two passes cannot drift apart.
#include "engine/core/Math.h"

namespace engine {

class GlProgram;
struct CameraView;
struct Lighting;

void SetLitUniforms(GlProgram& program, const CameraView& view, const Lighting& light, const Mat4& shadowMatrix);

}  // namespace engine

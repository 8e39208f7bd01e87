#pragma once
// The sun's shadow: a depth picture of the scene seen from the sun, covering the part of
// the camera's view within kDistance. The box is fitted to that slice of the view and
// snapped to whole texels, so shadows do not crawl as the camera moves.
#include "engine/platform/Gl.h"

#include "engine/core/Math.h"

namespace engine {

struct CameraView;

class ShadowMap {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kDistance = 60;  // how far from the camera shadows reach

  ShadowMap() = default;
  ShadowMap(const ShadowMap&) = delete;
  ~ShadowMap();
  bool Init();

  // The sun's view-projection for this camera (depth -1..1 as usual).
  static Mat4 FitToView(const CameraView& view, const Vec3& toSun);
  // Binds the depth target and clears it; End returns to the screen.
  void Begin();
  void End(int screenWidth, int screenHeight);
  void Bind(int unit) const;

 private:
  GLuint fbo_ = 0, depth_ = 0;
};

// Shader text for receivers: `float sunShadow(vec3 world, vec3 normal)`, 1 lit, 0 shadowed;
// needs the uniforms uShadowMap (a shadow sampler) and uShadowMatrix.
extern const char* const kShadowFunction;

}  // namespace engine

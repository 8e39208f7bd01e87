#pragma once
// The sky behind everything: one full-screen triangle on the far plane shading each pixel by
// the direction it looks in, from the horizon colour to the zenith colour, with a soft sun
// glow. It is drawn after the opaque scene and tested against its depth, so only the pixels
// nothing covers are shaded.
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct CameraView;
struct Lighting;

class SkyPass {
 public:
  SkyPass() = default;
  SkyPass(const SkyPass&) = delete;
  ~SkyPass();
  bool Init();
  void Draw(const CameraView& view, const Lighting& light);

 private:
  GlProgram program_;
  GLuint emptyVao_ = 0;
};

// The sky gradient in shader text, shared by the water's reflections:
//   vec3 skyColour(vec3 dir)  with uniforms uSkyTop, uSkyHorizon, uToSun, uSunColor.
extern const char* const kSkyFunction;

}  // namespace engine

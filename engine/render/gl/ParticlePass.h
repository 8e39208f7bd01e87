#pragma once
// Draws every particle emitter a camera sees as camera-facing quads: see-through particles
// far to near with alpha blending, glowing ones added on top; rain stretched along its fall.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class World;
struct CameraView;
struct Lighting;

struct ParticleVertex {
  Vec3 position{0};
  Vec2 corner{0};  // -1..1 across the quad
  Color color{1};
  float shape = 0;
};

// Builds the quads on the CPU: alpha-blended ones first (far to near), then `additiveFrom`
// onward the additive ones.
void BuildParticleQuads(const World& world, const CameraView& view, std::vector<ParticleVertex>& out,
                        size_t& additiveFrom);

class ParticlePass {
 public:
  ParticlePass() = default;
  ParticlePass(const ParticlePass&) = delete;
  ~ParticlePass();
  bool Init();
  // Returns the number of draw calls made.
  int Draw(const World& world, const CameraView& view, const Lighting& light);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<ParticleVertex> vertices_;
};

}  // namespace engine

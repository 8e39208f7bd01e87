#pragma once
// Draws a camera's mesh renderers: one instanced draw per run of same-mesh items, opaque
// first, then see-through ones blended far to near. Sun, hemisphere ambient, a little
// gloss, procedural patterns and distance fog happen in the shader.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/RenderQueue.h"

namespace engine {

struct CameraView;
struct Lighting;

class ScenePass {
 public:
  ScenePass() = default;
  ScenePass(const ScenePass&) = delete;
  ~ScenePass();
  bool Init();
  // Each returns the number of draw calls made. Receivers read the sun's shadow map from
  // texture unit 1 through `shadowMatrix`.
  int DrawOpaque(const RenderQueue& queue, const CameraView& view, const Lighting& light, const Mat4& shadowMatrix);
  int DrawTransparent(const RenderQueue& queue, const CameraView& view, const Lighting& light,
                      const Mat4& shadowMatrix);
  // The casters' depth as the sun sees them, into the bound shadow target.
  int DrawDepth(const RenderQueue& queue, const Mat4& sunViewProjection);

 private:
  struct Instance {
    Vec4 model[4];
    Vec4 normal[3];  // normal matrix rows; normal[0].w carries the surface pattern
    Vec4 color;
  };
  void Begin(const CameraView& view, const Lighting& light, const Mat4& shadowMatrix);
  int DrawItems(const std::vector<DrawItem>& items);

  GlProgram program_, depthProgram_;
  std::array<std::unique_ptr<GlMesh>, size_t(PrimitiveMesh::Count)> meshes_;
  GLuint instanceVbo_ = 0;
  std::vector<Instance> instances_;
};

}  // namespace engine

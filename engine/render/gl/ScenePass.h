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
  // Returns the number of draw calls made.
  int DrawOpaque(const RenderQueue& queue, const CameraView& view, const Lighting& light);
  int DrawTransparent(const RenderQueue& queue, const CameraView& view, const Lighting& light);

 private:
  struct Instance {
    Vec4 model[4];
    Vec4 normal[3];  // normal matrix rows; normal[0].w carries the surface pattern
    Vec4 color;
  };
  void Begin(const CameraView& view, const Lighting& light);
  int DrawItems(const std::vector<DrawItem>& items);

  GlProgram program_;
  std::array<std::unique_ptr<GlMesh>, size_t(PrimitiveMesh::Count)> meshes_;
  GLuint instanceVbo_ = 0;
  std::vector<Instance> instances_;
};

}  // namespace engine

#pragma once
// A mesh in GPU buffers: a vertex array with position (attribute 0) and normal (1), and
// 16-bit triangle indices.
#include "engine/platform/Gl.h"

#include "engine/render/Primitives.h"

namespace engine {

class GlMesh {
 public:
  GlMesh() = default;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;
  ~GlMesh();

  void Upload(const MeshData& data);
  void Bind() const { glBindVertexArray(vao_); }
  void DrawInstanced(GLsizei instances) const;
  void Draw() const;
  GLsizei indexCount() const { return indexCount_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace engine

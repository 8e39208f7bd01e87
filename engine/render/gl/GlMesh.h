#pragma once
// A mesh in GPU buffers: a vertex array in the model vertex format (attributes 0 position,
// 1 normal, 2 uv, 3 colour, 4 surface), or of positions alone (attribute 0), and triangle
// indices, 16-bit when the vertices are few enough and 32-bit else. The built-in shapes
// come in white, untextured, half rough.
#include <cstdint>
#include <vector>

#include "engine/platform/Gl.h"

#include "engine/render/Model.h"
#include "engine/render/Primitives.h"

namespace engine {

class GlMesh {
 public:
  static constexpr GLuint kFirstFreeAttribute = 5;  // instance data may start here

  GlMesh() = default;
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;
  ~GlMesh();

  void Upload(const MeshData& data);
  void Upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices);
  // Positions only, for shaders that read nothing else: a fifth of the size.
  void UploadPositions(const MeshData& data);
  void Bind() const { glBindVertexArray(vao_); }
  // Another vertex array reading this mesh's vertices and indices, left bound, for a caller
  // that adds attributes of its own from kFirstFreeAttribute on (and deletes it).
  GLuint NewArray() const;
  void DrawInstanced(GLsizei instances) const { DrawInstanced(0, indexCount_, instances); }
  void DrawInstanced(std::uint32_t firstIndex, std::uint32_t count, GLsizei instances) const;
  void Draw() const;
  GLsizei indexCount() const { return indexCount_; }

 private:
  void Begin();           // makes the buffers once and binds them
  void Describe() const;  // the bound vertex array's attributes, reading the bound vertex buffer
  template <typename Index>
  void Upload(const std::vector<ModelVertex>& vertices, const std::vector<Index>& indices);

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei indexCount_ = 0;
  GLenum indexType_ = GL_UNSIGNED_INT;
  bool positionsOnly_ = false;
};

}  // namespace engine

/*
 * Keeps one indexed triangle mesh in GL buffers and draws it. An upload goes through Begin, which
 * creates and binds the objects, then sends vertices and indices, and Describe records the vertex
 * layout in the bound array. The index type and count chosen at upload are what the draw calls use
 * later. The draws bind nothing themselves, so the caller must bind a vertex array of this mesh
 * first.
 */
#include "engine/render/gl/GlMesh.h"

#include <cstddef>
#include <type_traits>

namespace engine {
namespace {

// Sends indices to the bound element buffer, two bytes each when every vertex number fits
// in them; returns their GL type.
template <typename Index>
GLenum UploadIndices(const std::vector<Index>& indices, size_t vertexCount) {
  auto send = [](const auto& v) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(v[0])), v.data(), GL_STATIC_DRAW);
  };
  // The number of vertices decides, not of indices: with 65536 the highest index is 65535 and
  // still fits in two bytes.
  if (vertexCount <= 0x10000) {
    if constexpr (std::is_same_v<Index, std::uint16_t>)
      send(indices);
    else
      send(std::vector<std::uint16_t>(indices.begin(), indices.end()));
    return GL_UNSIGNED_SHORT;
  }
  if constexpr (std::is_same_v<Index, std::uint32_t>)
    send(indices);
  else
    send(std::vector<std::uint32_t>(indices.begin(), indices.end()));
  return GL_UNSIGNED_INT;
}

}  // namespace

// Names are zero until the first upload, so an unused mesh makes no GL calls here.
GlMesh::~GlMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The objects are made once and reused, so a later upload replaces the data under the same names.
// The vertex array is bound first because it records the element buffer binding.
void GlMesh::Begin() {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
}

// Attribute pointers capture the buffer bound at the time, so the vertex array and vbo_ must be
// bound and positionsOnly_ set before the call.
void GlMesh::Describe() const {
  if (positionsOnly_) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    return;
  }
  struct Attribute {
    GLint size;
    size_t offset;
  };
  const Attribute attributes[] = {{3, offsetof(ModelVertex, position)},
                                  {3, offsetof(ModelVertex, normal)},
                                  {2, offsetof(ModelVertex, uv)},
                                  {4, offsetof(ModelVertex, color)},
                                  {4, offsetof(ModelVertex, surface)}};
  // The place in the table is the shader's attribute location, so the order is part of the
  // contract with the shaders.
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, attributes[a].size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          (const void*)attributes[a].offset);
  }
}

// Makes another vertex array over the same buffers and leaves it bound. The caller has to delete
// it, as the destructor frees only vao_.
GLuint GlMesh::NewArray() const {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  Describe();
  return vao;
}

void GlMesh::Upload(const MeshData& data) {
  std::vector<ModelVertex> vertices(data.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = data.vertices[i].position;
    vertices[i].normal = data.vertices[i].normal;
    vertices[i].surface = {0, 0.5f, 0, 0};
  }
  Upload(vertices, data.indices);
}

template <typename Index>
void GlMesh::Upload(const std::vector<ModelVertex>& vertices, const std::vector<Index>& indices) {
  Begin();
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ModelVertex)), vertices.data(), GL_STATIC_DRAW);
  indexType_ = UploadIndices(indices, vertices.size());
  positionsOnly_ = false;
  Describe();
  // Unbound so that a later element buffer binding does not end up in this mesh's array.
  glBindVertexArray(0);
  indexCount_ = GLsizei(indices.size());
}

void GlMesh::Upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  // The explicit template argument selects the template; a plain call would pick this overload
  // again and never end.
  Upload<std::uint32_t>(vertices, indices);
}

void GlMesh::UploadPositions(const MeshData& data) {
  std::vector<Vec3> positions(data.vertices.size());
  for (size_t i = 0; i < positions.size(); ++i) positions[i] = data.vertices[i].position;
  Begin();
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(Vec3)), positions.data(), GL_STATIC_DRAW);
  indexType_ = UploadIndices(data.indices, positions.size());
  positionsOnly_ = true;
  Describe();
  glBindVertexArray(0);
  indexCount_ = GLsizei(data.indices.size());
}

void GlMesh::DrawInstanced(std::uint32_t firstIndex, std::uint32_t count, GLsizei instances) const {
  // GL wants the start as a byte offset: firstIndex 300 is byte 600 with two-byte indices and 1200
  // with four.
  size_t indexBytes = indexType_ == GL_UNSIGNED_SHORT ? 2 : 4;
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), indexType_, (const void*)(size_t(firstIndex) * indexBytes),
                          instances);
}

void GlMesh::Draw() const { glDrawElements(GL_TRIANGLES, indexCount_, indexType_, nullptr); }

}  // namespace engine

/*
 * Copies vertices and indices into GPU buffers and draws them as triangles. The MeshData overload
 * of Upload converts its vertices to ModelVertex and hands them to the other one, which does the
 * GL work. Bind must come before drawing, since the draw methods bind no vertex array themselves.
 */
#include "engine/render/gl/GlMesh.h"

#include <cstddef>

namespace engine {

GlMesh::~GlMesh() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Upload(const MeshData& data) {
  std::vector<ModelVertex> vertices(data.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = data.vertices[i].position;
    vertices[i].normal = data.vertices[i].normal;
    // Position and normal come from the data; uv and color keep what ModelVertex starts with.
    vertices[i].surface = {0, 0.5f, 0, 0};
  }
  Upload(vertices, std::vector<std::uint32_t>(data.indices.begin(), data.indices.end()));
}

void GlMesh::Upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  // The names are made on the first upload and reused later, when glBufferData replaces the old
  // contents.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ModelVertex)), vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound first and released before another
  // index buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  struct Attribute {
    GLint size;
    size_t offset;
  };
  const Attribute attributes[] = {{3, offsetof(ModelVertex, position)},
                                  {3, offsetof(ModelVertex, normal)},
                                  {2, offsetof(ModelVertex, uv)},
                                  {4, offsetof(ModelVertex, color)},
                                  {4, offsetof(ModelVertex, surface)}};
  for (GLuint a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, attributes[a].size, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          (const void*)attributes[a].offset);
  }
  glBindVertexArray(0);
  indexCount_ = GLsizei(indices.size());
}

// GL takes the start as a byte offset into the index buffer: firstIndex 6 becomes 24.
void GlMesh::DrawInstanced(std::uint32_t firstIndex, std::uint32_t count, GLsizei instances) const {
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                          (const void*)(size_t(firstIndex) * sizeof(std::uint32_t)), instances);
}

void GlMesh::Draw() const { glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr); }

}  // namespace engine

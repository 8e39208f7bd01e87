#pragma once
// A linked shader program. Sources are written once for both desktop OpenGL 3.3 and
// OpenGL ES 3.0: the version line (and the ES precision line) is put in front here.
// Compile and link errors go to the "render" log with the program's name.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Gl.h"

#include "engine/core/Math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False (after logging why) when a stage does not compile or the program does not link.
  bool Build(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
  bool ok() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }

  GLint Location(const char* uniform);  // -1 when the program has no such uniform
  void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
  void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
  void Set(const char* uniform, const Vec2& v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vec3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vec4& v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
  void Set(const char* uniform, const Mat4& m) { glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint Compile(GLenum stage, std::string_view source);
  std::string name_;
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine

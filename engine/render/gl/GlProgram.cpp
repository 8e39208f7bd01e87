/*
 * Turns two shader sources into a linked program and looks up its uniforms by name. Build compiles
 * the vertex stage, then the fragment stage, links them, and stores the program only when all of
 * that worked. Uniform values go to the program in use, so Use must come before Set.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// GLSL wants the version line first, so sources must not bring their own; ES also lacks default
// fragment precisions for float and sampler2DShadow.
std::string Preamble() {
  if (gl::IsDesktop()) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so an empty log still reads as an empty string.
  std::vector<char> text(size_t(std::max(length, 1)), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

GLuint GlProgram::Compile(GLenum stage, std::string_view source) {
  std::string text = Preamble() + std::string(source);
  const char* ptr = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &ptr, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    LOG_ERROR("render", "%s: %s shader does not compile:\n%s", name_.c_str(),
              stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GlProgram::Build(std::string name, std::string_view vertexSource, std::string_view fragmentSource) {
  name_ = std::move(name);
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader just marks it; GL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    LOG_ERROR("render", "%s: program does not link:\n%s", name_.c_str(), InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // A missing uniform's -1 is cached too, and glUniform calls ignore that location.
  GLint at = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, at);
  return at;
}

}  // namespace engine

#pragma once
// The OpenGL entry points for the backend this build runs on: epoxy's loader on the desktop
// (OpenGL 3.3 core or ES 3), the browser's WebGL2 (OpenGL ES 3.0) in the web build. Drawing
// code includes this and never a GL header of its own.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Desktop OpenGL wants "#version 330 core" shaders; ES and WebGL2 want "#version 300 es".
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// Frees what the shader compiler keeps between compiles (it starts again on the next one):
// core in OpenGL ES and WebGL (where it may do nothing), from 4.1 or ARB_ES2_compatibility on
// the desktop.
inline void ReleaseShaderCompiler() {
#ifdef __EMSCRIPTEN__
  glReleaseShaderCompiler();
#else
  static const bool available =
      !epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
  if (available) glReleaseShaderCompiler();
#endif
}

// A browser paces frames itself and may not block on a fence; a desktop swap of an offscreen
// surface does neither, so the renderer keeps the frames it has in flight in check there.
// A software rasteriser on the desktop starts drawing what it was sent only once flushed, so
// a flush mid-frame lets its threads draw while the rest is sent; a phone's tiling GPU behind
// a browser may instead split the frame's pass there, so the browser build leaves it out.
#ifdef __EMSCRIPTEN__
constexpr bool kThrottleFrames = false;
constexpr bool kFlushMidFrame = false;
#else
constexpr bool kThrottleFrames = true;
constexpr bool kFlushMidFrame = true;
#endif

}  // namespace engine::gl

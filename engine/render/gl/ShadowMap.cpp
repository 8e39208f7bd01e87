/*
 * Renders and serves the sun's depth picture. Init creates the texture and its framebuffer. For a
 * frame, FitToView gives the matrix, casters are drawn between Begin and End, and Bind then offers
 * the result to shaders that include kShadowFunction. The same matrix has to be used for drawing
 * the casters and for looking them up.
 */
#include "engine/render/gl/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/CameraView.h"

namespace engine {

// The point is moved 0.12 along its normal and its depth lowered a little, so a surface does not
// shadow itself. Four compared samples are averaged: three lit ones give 0.75. Points outside the
// map count as lit.
const char* const kShadowFunction = R"(
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
float sunShadow(vec3 world, vec3 normal) {
  vec4 p = uShadowMatrix * vec4(world + normal * 0.12, 1.0);
  vec3 c = p.xyz / p.w * 0.5 + 0.5;
  float inside = min(min(c.x, 1.0 - c.x), min(c.y, 1.0 - c.y));
  if (inside <= 0.0 || c.z >= 1.0) return 1.0;
  float depth = c.z - 0.0015;
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = vec2(float(i & 1), float(i >> 1)) * 2.0 - 1.0;
    lit += texture(uShadowMap, vec3(c.xy + o * uShadowTexel * 1.2, depth));
  }
  // Fade out toward the edge of the covered area instead of ending in a line.
  return mix(1.0, lit * 0.25, smoothstep(0.0, 0.06, inside));
}
)";

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::Init() {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The shadow sampler needs compare mode, and with linear filtering the lookup can blend
  // comparison results instead of depths, which softens the edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so drawing and reading colour are both turned off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) LOG_ERROR("render", "shadow target incomplete; drawing without shadows");
  return ok;
}

Mat4 ShadowMap::FitToView(const CameraView& view, const Vec3& toSun) {
  // The sun's axes: looking along -toSun, "up" anything not parallel to it.
  Vec3 forward = -glm::normalize(toSun);
  // With the sun almost overhead, the y axis would be parallel to the view direction and the
  // look-at matrix would break down.
  Vec3 up = std::abs(forward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 sunView = glm::lookAtLH(Vec3(0), forward, up);

  // The camera's view from its near plane out to kDistance, as a sphere: its size stays
  // the same however the camera turns, so texels keep their size too.
  float reach = std::min(view.farClip, kDistance);
  float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f), tanX = tanY * view.aspect;
  Vec3 corners[8];
  Vec3 centre(0);
  int n = 0;
  for (float d : {view.nearClip, reach})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        corners[n] = view.position + view.forward * d + view.right * (sx * tanX * d) + view.up * (sy * tanY * d);
        centre += corners[n++] / 8.0f;
      }
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounding up hides tiny float differences between frames that would change the texel size. A
  // radius of 41.3 becomes 42, making a texel 84 / 1024, about 0.082 units.
  radius = std::ceil(radius);
  float texel = 2 * radius / float(kSize);
  Vec3 middle = Vec3(sunView * Vec4(centre, 1));
  // Moves the box only in whole texels across the sun's view, so a fixed point keeps its place
  // within a texel.
  Vec2 snapped = glm::floor(Vec2(middle) / texel) * texel;
  // Casters up toward the sun beyond the view still throw shadows into it.
  Mat4 box = glm::orthoLH_NO(snapped.x - radius, snapped.x + radius, snapped.y - radius, snapped.y + radius,
                             middle.z - radius - 60, middle.z + radius);
  return box * sunView;
}

void ShadowMap::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kSize, kSize);
  // glClear leaves depth untouched while the depth mask is off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::End(int screenWidth, int screenHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
}

void ShadowMap::Bind(int unit) const {
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, depth_);
  // Back to unit 0, so that later texture binds do not replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine

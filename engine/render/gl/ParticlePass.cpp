/*
 * Turns visible particles into quads on the CPU and draws them in at most two calls.
 * BuildParticleQuads culls and sorts them into one vertex list, blended part first, and Draw
 * uploads that list and draws each part with its own blend function. Init must have run first, as
 * it makes the vertex array and the program. Lighting supplies the fog, which the two parts apply
 * differently.
 */
#include "engine/render/gl/ParticlePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/Lighting.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Fog is 1 - exp(-d * d), d being distance times density. With a farClip of 1000, Lighting gives 2
// / 850, so at 850 units d is 2 and fog about 0.98. The locations must match those set in Init.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
flat out float vShape;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vShape = aShape;
  float d = length(aPosition - uCameraPos) * uFogDensity;
  vFog = 1.0 - exp(-d * d);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The shape thresholds lie halfway between whole numbers, so ParticleShape's values choose the
// branch: 3 flame, 2 streak, 1 star, 0 puff. Additive particles fade their alpha in fog, since
// adding the horizon colour would brighten what is behind; blended ones turn to that colour.
const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
flat in float vShape;
uniform vec3 uSkyHorizon;
uniform float uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
  float r = length(vCorner);
  vec3 colour = vColor.rgb;
  float a;
  if (vShape > 2.5) {          // flame: a soft blob, hotter in the middle
    a = pow(max(1.0 - r * r, 0.0), 2.0);
    colour *= 1.0 + 0.6 * (1.0 - r);
  } else if (vShape > 1.5) {   // streak
    a = max(1.0 - vCorner.y * vCorner.y, 0.0) * (1.0 - smoothstep(0.3, 1.0, abs(vCorner.x)));
  } else if (vShape > 0.5) {   // five-point star
    float angle = atan(vCorner.x, vCorner.y);
    float tip = pow(0.5 + 0.5 * cos(5.0 * angle), 2.5);
    float edge = mix(0.42, 0.98, tip);
    float w = fwidth(r) + 0.02;
    a = 1.0 - smoothstep(edge - w, edge, r);
    colour = mix(colour, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.4, r)));
  } else {                     // soft round puff
    a = pow(max(1.0 - r * r, 0.0), 1.5);
  }
  if (a <= 0.002) discard;
  if (uAdditive > 0.5) fragColor = vec4(colour, vColor.a * a * (1.0 - vFog));
  else fragColor = vec4(mix(colour, uSkyHorizon, vFog), vColor.a * a);
}
)";

struct Sprite {
  // Points into the emitter's list, so it is good only while that list is unchanged.
  const Particle* p;
  float distance;
};

void AddQuad(std::vector<ParticleVertex>& out, const Particle& p, const CameraView& view) {
  Color c = p.color();
  Vec3 axisA, axisB;
  if (p.shape == ParticleShape::Streak) {
    // Stretched along the motion as a 1/20 s exposure would show it.
    float speed = glm::length(p.velocity);
    // A nearly still streak has no usable direction, and dividing by its speed could divide by
    // zero, so it stands along view.up.
    Vec3 along = speed > 1e-4f ? p.velocity / speed : view.up;
    // Square to both the motion and the line of sight, which turns the flat side to the camera;
    // looking along the motion gives zero, hence the fallback.
    Vec3 side = glm::cross(along, p.position - view.position);
    float sideLength = glm::length(side);
    side = sideLength > 1e-5f ? side / sideLength : view.right;
    axisA = side * (p.size() * 0.5f);
    // Half lengths: size 0.1 at speed 20 gives a streak 0.1 wide and 1 long, the distance covered
    // in 1/20 s.
    axisB = along * std::max(p.size(), speed * 0.05f * 0.5f);
  } else {
    float a = glm::radians(p.rotation), s = std::sin(a), co = std::cos(a);
    float half = p.size() * 0.5f;
    axisA = (view.right * co + view.up * s) * half;
    axisB = (view.up * co - view.right * s) * half;
  }
  float shape = float(int(p.shape));
  const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (int i : {0, 1, 2, 0, 2, 3}) {
    Vec2 k = corners[i];
    out.push_back({p.position + axisA * k.x + axisB * k.y, k, c, shape});
  }
}

}  // namespace

void BuildParticleQuads(const World& world, const CameraView& view, std::vector<ParticleVertex>& out,
                        size_t& additiveFrom) {
  out.clear();
  std::vector<Sprite> blended, added;
  for (ParticleEmitter* e : world.FindComponents<ParticleEmitter>()) {
    if (!e->isActiveAndEnabled() || !view.cullingMask.Contains(e->gameObject().layer)) continue;
    for (const Particle& p : e->particles()) {
      if (!view.SphereVisible(p.position, p.size() + 0.1f)) continue;
      Sprite s{&p, glm::dot(p.position - view.position, view.forward)};
      (p.additive ? added : blended).push_back(s);
    }
  }
  // Alpha blending depends on order, so the farthest goes first; sums do not, so added stays
  // unsorted.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Sprite& a, const Sprite& b) { return a.distance > b.distance; });
  for (const Sprite& s : blended) AddQuad(out, *s.p, view);
  additiveFrom = out.size();
  for (const Sprite& s : added) AddQuad(out, *s.p, view);
}

ParticlePass::~ParticlePass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticlePass::Init() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        (const void*)offsetof(ParticleVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        (const void*)offsetof(ParticleVertex, corner));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (const void*)offsetof(ParticleVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (const void*)offsetof(ParticleVertex, shape));
  glBindVertexArray(0);
  return program_.Build("particles", kVertex, kFragment);
}

int ParticlePass::Draw(const World& world, const CameraView& view, const Lighting& light) {
  size_t additiveFrom = 0;
  BuildParticleQuads(world, view, vertices_, additiveFrom);
  if (vertices_.empty()) return 0;
  program_.Use();
  program_.Set("uViewProjection", view.viewProjection);
  program_.Set("uCameraPos", view.position);
  program_.Set("uFogDensity", light.fogDensity);
  program_.Set("uSkyHorizon", light.horizon);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(ParticleVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Solid surfaces still hide particles, but particles write no depth and so cannot cut holes in
  // each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  int calls = 0;
  if (additiveFrom > 0) {
    program_.Set("uAdditive", 0.0f);
    // The alpha factors zero and one leave the target's alpha untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(additiveFrom));
    ++calls;
  }
  if (additiveFrom < vertices_.size()) {
    program_.Set("uAdditive", 1.0f);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    // Two blended and one additive particle make 18 vertices with additiveFrom 12, so this draws 6
    // from 12.
    glDrawArrays(GL_TRIANGLES, GLint(additiveFrom), GLsizei(vertices_.size() - additiveFrom));
    ++calls;
  }
  glBindVertexArray(0);
  // Depth writes must be back on, or the depth clear before the next camera would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine

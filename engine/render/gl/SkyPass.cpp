/*
 * Colours the sky by turning each uncovered pixel into a view ray and looking that direction up in
 * a gradient. Init joins the shared gradient text to a small fragment shader and has to succeed
 * before Draw. Draw hands over the camera axes and the light's colours, then draws one triangle
 * built from vertex numbers alone. It leaves depth writes on and the comparison at GL_LESS
 * afterwards.
 */
#include "engine/render/gl/SkyPass.h"

#include <cmath>
#include <string>

#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/Lighting.h"

namespace engine {

const char* const kSkyFunction = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
vec3 sunGlow(vec3 dir) {
  float s = max(dot(dir, uToSun), 0.0);
  return uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 10.0) * 0.22);
}
// The sky toward a direction at or above the horizon (dir.y >= 0), as skyColour gives it
// without its code for below the horizon, which the software rasteriser would run anyway.
vec3 skyAbove(vec3 dir) {
  return mix(uSkyHorizon, uSkyTop, pow(clamp(dir.y, 0.0, 1.0), 0.5)) + sunGlow(dir);
}
vec3 skyColour(vec3 dir) {
  float h = dir.y;
  vec3 sky = mix(uSkyHorizon, uSkyTop, pow(clamp(h, 0.0, 1.0), 0.5));
  // Below the horizon, where no sea is drawn, a deeper tone of the sky reads as distant water.
  vec3 deep = mix(uSkyTop * vec3(0.42, 0.6, 0.76), uSkyHorizon * 0.5, 0.3);
  vec3 below = mix(uSkyHorizon, deep, pow(clamp(-h * 2.0, 0.0, 1.0), 0.6));
  sky = h < 0.0 ? below : sky;
  return sky + sunGlow(dir);
}
)";

namespace {

// Vertex numbers 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), a triangle that contains the whole
// -1..1 square.
const char* kVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uUp;     // scaled by the half-height
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
  fragColor = vec4(skyColour(dir), 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SkyPass::Init() {
  // A core GL context needs a vertex array bound to draw, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &emptyVao_);
  // The shared text goes first because main in kFragment calls skyColour.
  std::string fragment = kSkyFunction;
  fragment += kFragment;
  return program_.Build("sky", kVertex, fragment);
}

void SkyPass::Draw(const CameraView& view, const Lighting& light) {
  // At 60 degrees and aspect 2 this is 0.577, making the half-width 1.155.
  float halfHeight = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  program_.Use();
  program_.Set("uForward", view.forward);
  program_.Set("uRight", view.right * halfHeight * view.aspect);
  program_.Set("uUp", view.up * halfHeight);
  program_.Set("uSkyTop", light.skyTop);
  program_.Set("uSkyHorizon", light.horizon);
  program_.Set("uToSun", light.toSun);
  program_.Set("uSunColor", light.sunColor);
  // The triangle lies at depth 1, where the cleared depth is: it shows where nothing was drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Clearing depth obeys this mask, so leaving it off would keep old depths into the next frame.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine

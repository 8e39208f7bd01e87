#include "engine/render/gl/ScenePass.h"

#include <cstddef>
#include <string>

#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/Lighting.h"
#include "engine/render/gl/LitUniforms.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aNormal0;
layout(location = 7) in vec4 aNormal1;
layout(location = 8) in vec4 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
flat out float vPattern;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
  vLocal = aPosition;
  vColor = aColor;
  vPattern = aNormal0.w;
  gl_Position = uViewProjection * world;
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
flat in float vPattern;
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform float uFogDensity;
layout(location = 0) out vec4 fragColor;

vec3 pattern(vec3 base) {
  if (vPattern > 2.5) {  // planks along X, each a slightly different shade
    float row = floor(vLocal.z * 8.0 + 4.0);
    float shade = 0.88 + 0.12 * fract(sin(row * 12.9898) * 43758.5453);
    float seam = smoothstep(0.0, 0.06, abs(fract(vLocal.z * 8.0) - 0.5) * 2.0 - 0.88);
    return base * shade * (1.0 - 0.35 * seam);
  }
  if (vPattern > 1.5) {  // checker
    vec3 c = floor(vLocal * 4.0 + 0.001);
    float odd = mod(c.x + c.y + c.z, 2.0);
    return mix(base, base * 0.55, odd);
  }
  if (vPattern > 0.5) {  // bands around Y, alternating with white
    float band = step(0.5, fract(vLocal.y * 2.5));
    return mix(base, vec3(0.95), band);
  }
  return base;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = pattern(vColor.rgb);
  vec3 v = normalize(uCameraPos - vWorld);
  float sun = sunShadow(vWorld, n);
  float diffuse = max(dot(n, uToSun), 0.0) * sun;
  vec3 hemi = mix(uGround, mix(uSkyTop, uSkyHorizon, 0.45), n.y * 0.5 + 0.5);
  vec3 h = normalize(uToSun + v);
  float gloss = pow(max(dot(n, h), 0.0), 48.0) * 0.22 * step(0.0, dot(n, uToSun)) * sun;
  float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.18;
  vec3 colour = base * (hemi * 0.72 + uSunColor * diffuse * 0.85) + uSunColor * gloss + uSkyHorizon * rim;
  float d = length(vWorld - uCameraPos) * uFogDensity;
  colour = mix(colour, uSkyHorizon, 1.0 - exp(-d * d));
  fragColor = vec4(colour, vColor.a);
}
)";

}  // namespace

ScenePass::~ScenePass() {
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool ScenePass::Init() {
  for (size_t i = 0; i < meshes_.size(); ++i) {
    meshes_[i] = std::make_unique<GlMesh>();
    meshes_[i]->Upload(BuildPrimitive(PrimitiveMesh(i)));
  }
  glGenBuffers(1, &instanceVbo_);
  bool ok = depthProgram_.Build("shadow casters", kDepthVertex, kDepthFragment);
  return program_.Build("scene", kVertex, std::string(kShadowFunction) + kFragment) && ok;
}

void ScenePass::Begin(const CameraView& view, const Lighting& light, const Mat4& shadowMatrix) {
  program_.Use();
  SetLitUniforms(program_, view, light, shadowMatrix);
}

int ScenePass::DrawItems(const std::vector<DrawItem>& items) {
  if (items.empty()) return 0;
  instances_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    Instance& out = instances_[i];
    for (int c = 0; c < 4; ++c) out.model[c] = item.model[c];
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    for (int c = 0; c < 3; ++c) out.normal[c] = Vec4(normal[c], 0);
    out.normal[0].w = float(item.pattern);
    out.color = item.color;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
  int calls = 0;
  for (auto [first, last] : RenderQueue::Batches(items)) {
    const GlMesh& mesh = *meshes_[size_t(items[first].mesh)];
    mesh.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 0; a < 8; ++a) {
      size_t offset = first * sizeof(Instance) + a * sizeof(Vec4);
      glEnableVertexAttribArray(2 + a);
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (const void*)offset);
      glVertexAttribDivisor(2 + a, 1);
    }
    mesh.DrawInstanced(GLsizei(last - first));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

int ScenePass::DrawDepth(const RenderQueue& queue, const Mat4& sunViewProjection) {
  if (queue.casters().empty()) return 0;
  depthProgram_.Use();
  depthProgram_.Set("uViewProjection", sunViewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // flat planes cast from either side
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  int calls = DrawItems(queue.casters());
  glDisable(GL_POLYGON_OFFSET_FILL);
  return calls;
}

int ScenePass::DrawOpaque(const RenderQueue& queue, const CameraView& view, const Lighting& light,
                          const Mat4& shadowMatrix) {
  if (queue.opaque().empty()) return 0;
  Begin(view, light, shadowMatrix);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  return DrawItems(queue.opaque());
}

int ScenePass::DrawTransparent(const RenderQueue& queue, const CameraView& view, const Lighting& light,
                               const Mat4& shadowMatrix) {
  if (queue.transparent().empty()) return 0;
  Begin(view, light, shadowMatrix);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glEnable(GL_CULL_FACE);
  int calls = DrawItems(queue.transparent());
  glDepthMask(GL_TRUE);
  return calls;
}

}  // namespace engine

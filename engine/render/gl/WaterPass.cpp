#include "engine/render/gl/WaterPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/Lighting.h"
#include "engine/render/gl/LitUniforms.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkyPass.h"

namespace engine {
namespace {

// Shared by both stages: the height of the sea and its slope at a point.
const char* kWaves = R"(
uniform float uTime;
const vec4 kWaveA = vec4(0.80, 0.60, 0.70, 9.0);   // direction xy, speed, wavelength
const vec4 kWaveB = vec4(-0.50, 0.87, 0.55, 6.0);
const vec4 kWaveC = vec4(0.95, -0.30, 0.45, 3.7);
const vec4 kWaveD = vec4(-0.20, -0.98, 0.35, 2.3);
const vec4 kAmplitude = vec4(0.10, 0.07, 0.04, 0.025);
vec3 wave(vec4 w, float amplitude, vec2 p) {
  float k = 6.2831853 / w.w;
  float phase = dot(normalize(w.xy), p) * k - uTime * w.z * 2.2;
  // height, then its x and z slopes
  return vec3(sin(phase), normalize(w.xy) * k * cos(phase)) * amplitude;
}
vec3 swell(vec2 p) { return wave(kWaveA, kAmplitude.x, p) + wave(kWaveB, kAmplitude.y, p); }
vec3 sea(vec2 p) { return swell(p) + wave(kWaveC, kAmplitude.z, p) + wave(kWaveD, kAmplitude.w, p); }
)";

// Cubing the grid coordinate packs vertices near the camera: with an extent of 4000, coordinate
// 0.5 lands 500 units out and 1 lands at 4000. The centre moves in steps of 2 units, so camera x
// 5.3 gives 4, and the vertices do not slide through the waves with every small movement. The
// swell fades out between 15 and 80 units, where the grid grows too coarse to carry it.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCameraPos;
uniform float uExtent;
uniform float uHeight;
out vec3 vWorld;
void main() {
  vec2 g = aPosition.xz;
  vec2 spread = sign(g) * pow(abs(g), vec2(3.0)) * uExtent;
  vec2 centre = floor(uCameraPos.xz / 2.0) * 2.0;
  vec2 p = centre + spread;
  // Only the long swell moves the surface; the short waves live in the shading.
  float fade = 1.0 - smoothstep(15.0, 80.0, length(p - uCameraPos.xz));
  vec3 world = vec3(p.x, uHeight + swell(p).x * fade, p.y);
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec3 uGround;
uniform float uFogDensity;
uniform vec4 uWaterColor;
uniform int uFoamCount;
uniform vec4 uFoam[64];  // per quay footprint: centre xz, half size; then its axis
// Which boxes are near which water (FoamCells): up to four box numbers a cell, 255 for none,
// 254 alone for all of them.
uniform sampler2D uFoamCells;
uniform vec2 uFoamOrigin;
uniform float uFoamCellSize;
uniform ivec2 uFoamGrid;
layout(location = 0) out vec4 fragColor;

float boxDistance(vec2 p, int i) {
  vec4 box = uFoam[2 * i];
  vec2 axis = uFoam[2 * i + 1].xy;
  vec2 d = p - box.xy;
  vec2 q = abs(vec2(dot(d, axis), dot(d, vec2(-axis.y, axis.x)))) - box.zw;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}

// The distance to the nearest box within reach; boxes out of reach are 3.5 m away or more.
float foamDistance(vec2 p) {
  vec2 at = clamp(floor((p - uFoamOrigin) / uFoamCellSize), vec2(-1.0), vec2(uFoamGrid));
  ivec2 cell = ivec2(at);
  bool inside = cell.x >= 0 && cell.y >= 0 && cell.x < uFoamGrid.x && cell.y < uFoamGrid.y;
  ivec4 slots = ivec4(texelFetch(uFoamCells, clamp(cell, ivec2(0), max(uFoamGrid - 1, ivec2(0))), 0) * 255.0 + 0.5);
  if (!inside) slots = ivec4(255);
  bool all = slots.x == 254;
  int count = all ? uFoamCount : 4;
  float best = 1e6;
  for (int k = 0; k < 32; ++k) {
    if (k >= count) break;
    int i = all ? k : slots[k & 3];
    if (i >= 254) break;
    best = min(best, boxDistance(p, i));
  }
  return best;
}

void main() {
  vec2 p = vWorld.xz;
  float dist = length(vWorld - uCameraPos);
  vec3 s = sea(p);
#ifdef CALM
  vec3 n = vec3(0.0, 1.0, 0.0);  // drawn only where the water is calm, kCalmFrom or more away
#else
  float calm = smoothstep(15.0, 160.0, dist);  // far water flattens instead of shimmering
  vec2 ripple = vec2(sin(p.x * 2.7 + uTime * 1.9 + sin(p.y * 1.3)), sin(p.y * 3.1 - uTime * 1.6 + sin(p.x * 1.7))) * 0.05;
  vec2 slope = (s.yz * 0.85 + ripple) * (1.0 - calm);
  vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
#endif
  vec3 v = normalize(uCameraPos - vWorld);
  float facing = max(dot(n, v), 0.0);
  float fresnel = 0.03 + 0.97 * pow(1.0 - facing, 5.0);
  vec3 r = reflect(-v, n);
  r.y = abs(r.y);  // a reflection always looks up
  vec3 reflected = skyAbove(r);
  float light = max(dot(n, uToSun), 0.0);
#ifdef SHADOWED
  float sun = sunShadow(vWorld, vec3(0.0, 1.0, 0.0));
#else
  float sun = 1.0;  // beyond the sun's shadow map, where sunShadow gives 1
#endif
  vec3 body = uWaterColor.rgb * (uSkyTop * 0.35 + uSunColor * (0.45 + 0.35 * light) * (0.45 + 0.55 * sun));
  // Wave crests catch a little more light, the sky tints the troughs.
  body *= 0.92 + 0.16 * smoothstep(-0.1, 0.12, s.x);
  vec3 colour = mix(body, reflected, clamp(fresnel * 0.85, 0.0, 1.0));
  colour += uSunColor * pow(max(dot(r, uToSun), 0.0), 220.0) * 1.2 * sun;

  if (uFoamCount > 0) {
    float d = foamDistance(p);
    float broken = 0.5 + 0.25 * sin(p.x * 4.3 + uTime * 1.1) * sin(p.y * 3.7 - uTime * 0.9) +
                   0.25 * sin((p.x + p.y) * 9.0 + uTime * 2.3);
    float band = 1.0 - smoothstep(0.0, 0.35 + 0.35 * broken, d);
    float foam = smoothstep(0.3, 0.65, band * (0.5 + 0.5 * broken));
    colour *= 1.0 - 0.18 * (1.0 - smoothstep(0.0, 3.0, d));
    colour = mix(colour, vec3(0.93, 0.97, 1.0) * (0.6 + 0.4 * uSunColor), foam * 0.9);
  }
  float f = dist * uFogDensity;
  colour = mix(colour, uSkyHorizon, 1.0 - exp(-f * f));
  fragColor = vec4(colour, uWaterColor.a);
}
)";

// The grid's cells a quarter after another, each from the grid's middle outwards, ring
// after ring, so the first k^2 cells of a quarter are its k rings nearest the middle.
MeshData QuarterRings(MeshData grid, int cells) {
  const int half = cells / 2;
  std::vector<std::uint16_t> indices;
  indices.reserve(grid.indices.size());
  for (int quarter = 0; quarter < 4; ++quarter)
    for (int ring = 0; ring < half; ++ring)
      for (int dz = 0; dz <= ring; ++dz)
        for (int dx = 0; dx <= ring; ++dx) {
          if (std::max(dx, dz) != ring) continue;
          const int x = quarter & 1 ? half + dx : half - 1 - dx, z = quarter & 2 ? half + dz : half - 1 - dz;
          const auto quad = grid.indices.begin() + 6 * (z * cells + x);
          indices.insert(indices.end(), quad, quad + 6);
        }
  grid.indices = std::move(indices);
  return grid;
}

// After those, the same cells again a quarter after another and, in each quarter, an arm
// after another: the cells nearer its x edge than its z edge (the first arm), then the
// others, each arm from the middle outwards, ring after ring. A cell on the diagonal gives
// one triangle to each arm, so ring k of an arm is 2k + 1 triangles and the arm's rings from
// k on start 3k^2 indices in.
void AppendArmRings(MeshData& grid, const std::vector<std::uint16_t>& byQuad, int cells) {
  const int half = cells / 2;
  for (int quarter = 0; quarter < 4; ++quarter)
    for (int arm = 0; arm < 2; ++arm)
      for (int ring = 0; ring < half; ++ring)
        for (int dz = 0; dz <= ring; ++dz)
          for (int dx = 0; dx <= ring; ++dx) {
            if (std::max(dx, dz) != ring) continue;
            const int x = quarter & 1 ? half + dx : half - 1 - dx, z = quarter & 2 ? half + dz : half - 1 - dz;
            const auto quad = byQuad.begin() + 6 * (z * cells + x);
            for (int t = 0; t < 2; ++t) {
              // Which side of the quarter's diagonal the triangle lies on, from the middle.
              int along = 0;
              for (int i = 0; i < 3; ++i) {
                const int vx = quad[3 * t + i] % (cells + 1), vz = quad[3 * t + i] / (cells + 1);
                along += std::abs(vx - half) - std::abs(vz - half);
              }
              const bool first = dx != dz ? dx > dz : along != 0 ? along > 0 : t == 0;
              if (first == (arm == 0)) grid.indices.insert(grid.indices.end(), quad + 3 * t, quad + 3 * t + 3);
            }
          }
}

// Whether any of a box touches the view.
bool BoxVisible(const CameraView& view, const Vec3& lo, const Vec3& hi) {
  for (const Vec4& p : view.planes) {
    const Vec3 far(p.x > 0 ? hi.x : lo.x, p.y > 0 ? hi.y : lo.y, p.z > 0 ? hi.z : lo.z);
    if (glm::dot(Vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

}  // namespace

MeshData WaterPass::Grid() {
  const MeshData cells = BuildGrid(kCells);
  MeshData grid = QuarterRings(cells, kCells);
  AppendArmRings(grid, cells.indices, kCells);
  return grid;
}

WaterPass::~WaterPass() {
  if (cellsTexture_) glDeleteTextures(1, &cellsTexture_);
}

bool WaterPass::Init() {
  grid_.UploadPositions(Grid());  // the shader reads positions alone
  // No boxes yet: one cell with none.
  glGenTextures(1, &cellsTexture_);
  glBindTexture(GL_TEXTURE_2D, cellsTexture_);
  const std::uint8_t none[4] = {FoamCells::kEmpty, FoamCells::kEmpty, FoamCells::kEmpty, FoamCells::kEmpty};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, none);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  std::string vertex = kWaves;
  vertex += kVertex;
  std::string fragment = kSkyFunction;
  for (const char* part : {kShadowFunction, kWaves, kFragment}) fragment += part;
  bool ok = shadowed_.Build("water", vertex, "#define SHADOWED\n" + fragment);
  ok = calm_.Build("water", vertex, "#define CALM\n" + fragment) && ok;
  return plain_.Build("water", vertex, fragment) && ok;
}

int WaterPass::Draw(const RenderQueue& queue, const CameraView& view, const Lighting& light, const Mat4& shadowMatrix,
                    float seconds) {
  drawnTriangles_ = 0;
  if (queue.water().empty()) return 0;
  foam_.clear();
  for (const FoamBox& b : queue.foam()) {
    foam_.push_back({b.centre, b.halfSize});
    foam_.push_back({b.axis, 0, 0});
  }
  if (!foam_.empty() && queue.foam() != cellsFor_) {
    cellsFor_ = queue.foam();
    cells_.Build(cellsFor_);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, cellsTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cells_.width, cells_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 cells_.texels.data());
  }
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, cellsTexture_);
  glActiveTexture(GL_TEXTURE0);
  const float extent = std::min(view.farClip * 0.97f, 4000.0f);
  for (GlProgram* program : {&shadowed_, &plain_, &calm_}) {
    program->Use();
    SetLitUniforms(*program, view, light, shadowMatrix);
    program->Set("uExtent", extent);
    program->Set("uTime", seconds);
    program->Set("uFoamCount", int(foam_.size() / 2));
    program->Set("uFoamCells", 3);
    if (!foam_.empty()) {
      glUniform4fv(program->Location("uFoam[0]"), GLsizei(foam_.size()), &foam_[0].x);
      program->Set("uFoamOrigin", cells_.origin);
      program->Set("uFoamCellSize", cells_.cellSize);
      glUniform2i(program->Location("uFoamGrid"), cells_.width, cells_.height);
    }
  }
  // The quarters of the grid the camera sees: their middle, as far as the shadow map
  // reaches, with the shadow; the rest without, and the rings where the water is calm
  // without its waves' slopes.
  const int rings = ShadowedRings(view, shadowMatrix, extent), calmRings = std::max(CalmRing(extent), rings);
  const GLsizei shadowed = GLsizei(6 * rings * rings);
  const GLsizei calmFrom = GLsizei(6 * calmRings * calmRings);
  const Vec2 middle = glm::floor(Vec2(view.position.x, view.position.z) / 2.0f) * 2.0f;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  grid_.Bind();
  int calls = 0;
  for (const WaterSurface& w : queue.water()) {
    if (w.color.a < kOpaque) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else {
      glDisable(GL_BLEND);
    }
    for (int q = 0; q < 4; ++q) {
      // The swell lifts and lowers the surface by less than a quarter of a metre.
      const Vec2 lo(q & 1 ? middle.x : middle.x - extent, q & 2 ? middle.y : middle.y - extent);
      if (!BoxVisible(view, Vec3(lo.x, w.height - 0.25f, lo.y), Vec3(lo.x + extent, w.height + 0.25f, lo.y + extent)))
        continue;
      const std::pair<GlProgram*, std::pair<GLsizei, GLsizei>> parts[] = {
          {&shadowed_, {q * kQuarter, shadowed}}, {&plain_, {q * kQuarter + shadowed, calmFrom - shadowed}}};
      for (const auto& [program, range] : parts) {
        if (range.second <= 0) continue;
        program->Use();
        program->Set("uHeight", w.height);
        program->Set("uWaterColor", w.color);
        grid_.DrawInstanced(std::uint32_t(range.first), std::uint32_t(range.second), 1);
        drawnTriangles_ += range.second / 3;
        ++calls;
      }
      // The calm water is flat, so none of it hides any other and it may go an arm of the
      // quarter after the other, an arm out of view left out.
      const GLsizei armFrom = GLsizei(3 * calmRings * calmRings);
      if (armFrom >= kArm) continue;
      bool used = false;
      for (int arm = 0; arm < 2; ++arm) {
        if (!ArmVisible(view, middle, extent, q, arm, calmRings, w.height)) continue;
        if (!used) {
          calm_.Use();
          calm_.Set("uHeight", w.height);
          calm_.Set("uWaterColor", w.color);
          used = true;
        }
        const GLsizei first = 4 * kQuarter + (2 * q + arm) * kArm + armFrom;
        grid_.DrawInstanced(std::uint32_t(first), std::uint32_t(kArm - armFrom), 1);
        drawnTriangles_ += (kArm - armFrom) / 3;
        ++calls;
      }
    }
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  return calls;
}

bool WaterPass::ArmVisible(const CameraView& view, Vec2 middle, float extent, int quarter, int arm, int from,
                           float height) {
  if (from < 1) return true;
  const int rings = kCells / 2;
  const Vec2 toward(quarter & 1 ? 1.0f : -1.0f, quarter & 2 ? 1.0f : -1.0f);
  // In the quarter's own units (0 to 1 along each edge from the middle, as the vertex shader
  // spreads them) ring k starts at c_k = (k / rings)^3, and the first arm's cells from ring k
  // on lie where u >= c_k and v <= u * (c_(k+1) / c_k): a diagonal cell, u and v both from
  // c_j to c_(j+1) for a ring j of k or more, is as far over the diagonal as any. The second
  // arm is the same with u and v the other way round.
  const float near = std::pow(float(from) / float(rings), 3.0f), slope = std::pow(float(from + 1) / float(from), 3.0f);
  Vec2 outline[5] = {{near, 0}, {1, 0}, {1, 1}, {1 / slope, 1}, {near, near * slope}};
  int corners = 5;
  if (near * slope >= 1) {
    outline[3] = {near, 1};
    corners = 4;
  }
  for (const Vec4& p : view.planes) {
    bool outside = true;
    for (int i = 0; i < corners && outside; ++i) {
      const Vec2 uv = arm == 0 ? outline[i] : Vec2(outline[i].y, outline[i].x);
      const Vec2 xz = middle + toward * uv * extent;
      for (float dy : {-0.25f, 0.25f})
        if (glm::dot(Vec3(p), Vec3(xz.x, height + dy, xz.y)) + p.w >= 0) outside = false;
    }
    if (outside) return false;
  }
  return true;
}

int WaterPass::CalmRing(float extent) {
  // A cell k rings out lies (k / half)^3 of the extent or more from the grid's middle along x
  // or z, and the camera within 2 m of the middle along each: a metre more for rounding.
  const float half = float(kCells / 2);
  return int(std::min(std::ceil(half * std::cbrt((kCalmFrom + 3.0f) / extent)), half));
}

int WaterPass::ShadowedRings(const CameraView& view, const Mat4& shadowMatrix, float extent) {
  // Without a shadow map the matrix puts everything beyond it, and is not invertible.
  if (glm::determinant(shadowMatrix) == 0.0f) return 0;
  // The shadow map's box seen from above, a metre wider for rounding.
  const Mat4 toWorld = glm::inverse(shadowMatrix);
  Vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vec4 p = toWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
    const Vec2 xz = Vec2(p.x, p.z) / p.w;
    lo = glm::min(lo, xz);
    hi = glm::max(hi, xz);
  }
  // The grid's middle where the vertex shader puts it; the cells k rings out from it reach
  // (k / half)^3 of the extent.
  const Vec2 centre = glm::floor(Vec2(view.position.x, view.position.z) / 2.0f) * 2.0f;
  const Vec2 reach = glm::max(glm::abs(lo - centre), glm::abs(hi - centre)) + Vec2(1.0f);
  const float half = float(kCells / 2);
  const float rings = std::ceil(half * std::cbrt(std::max(reach.x, reach.y) / extent));
  return int(std::min(rings, half));
}

}  // namespace engine

/*
 * Turns the three lists of a RenderQueue into instanced GL draws. Upload cuts each list into runs
 * sharing a mesh, writes their instance data into slots of one buffer and records a draw per run
 * in draws_. DrawDepth, DrawOpaque and DrawTransparent then set the GL state and hand their own
 * stretch of draws_ to DrawItems, so Upload must come first and the queue must stay unchanged
 * until the last of them. Parts, pictures and shader variants are made on first use and found
 * again by id or by variant number.
 */
#include "engine/render/gl/ScenePass.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/Lighting.h"
#include "engine/render/gl/LitUniforms.h"
#include "engine/render/gl/PictureAtlas.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkyPass.h"

namespace engine {
namespace {

// Locations 5 to 13 take the nine vec4s of an Instance in their order, so a change to that struct,
// to kInstanceVec4s or to these inputs has to be made in all three. Paint replaces the vertex
// colour only where the surface's w is over 0.5 and the paint's alpha is above 0; the tint
// multiplies either result. The normal may leave here at any length, as the fragment shader
// normalizes it.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aSurface;
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
layout(location = 9) in vec4 aNormal0;
layout(location = 10) in vec4 aNormal1;
layout(location = 11) in vec4 aNormal2;
layout(location = 12) in vec4 aTint;
layout(location = 13) in vec4 aPaint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec3 vSurface;
flat out float vPattern;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
  vLocal = aPosition;
  vUv = aUv;
  vec4 colour = aColor;
  if (aSurface.w > 0.5 && aPaint.a > 0.0) colour.rgb = aPaint.rgb;
  vColor = colour * aTint;
  vSurface = vec3(aSurface.xy, aSurface.z + aNormal1.w);
  vPattern = aNormal0.w;
  gl_Position = uViewProjection * world;
}
)";

// Position and model matrix sit at the same locations as in kVertex, which lets the depth pass
// draw with the very vertex arrays Upload recorded.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// sunShadow, skyColour and the sun and sky uniforms are not declared here: they must come from the
// text BuildVariant puts in front. The pattern number arrives as a float, hence the tests halfway
// between whole numbers. Planks are 1/8 of a local unit wide: z = 0.3 gives row floor(2.4 + 4) =
// 6. The 0.001 in the checker keeps faces lying exactly on a cell border from flickering.
// Roughness 1 gives a gloss strength of 0. Fog grows with the square of distance times density: at
// a product of 1 it covers 1 - 1/e, about 63 percent.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec3 vSurface;
flat in float vPattern;
uniform vec3 uCameraPos;
uniform vec3 uGround;
uniform float uFogDensity;
uniform sampler2D uBaseTexture;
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
#ifdef PICTURED
  vec4 picture = texture(uBaseTexture, vUv);
#else
  vec4 picture = vec4(1.0);  // what the plain white picture gives
#endif
#ifdef PATTERNED
  vec3 base = pattern(vColor.rgb * picture.rgb);
#else
  vec3 base = vColor.rgb * picture.rgb;
#endif
  float metal = vSurface.x, rough = vSurface.y, glow = vSurface.z;
  vec3 v = normalize(uCameraPos - vWorld);
  float sun = sunShadow(vWorld, n);
  float diffuse = max(dot(n, uToSun), 0.0) * sun;
  vec3 hemi = mix(uGround, mix(uSkyTop, uSkyHorizon, 0.45), n.y * 0.5 + 0.5);
  vec3 h = normalize(uToSun + v);
  float smooth_ = 1.0 - rough;
  float shininess = exp2(10.0 * smooth_) + 2.0;
  float strength = smooth_ * smooth_ * 0.9 * (1.0 + 0.6 * metal);
  vec3 specColour = mix(uSunColor, uSunColor * base, metal);
  vec3 gloss = specColour * pow(max(dot(n, h), 0.0), shininess) * strength * step(0.0, dot(n, uToSun)) * sun;
  float facing = max(dot(n, v), 0.0);
  float rim = pow(1.0 - facing, 4.0) * 0.18;
  vec3 colour = base * (hemi * 0.72 + uSunColor * diffuse * 0.85) * (1.0 - 0.7 * metal) + gloss +
                uSkyHorizon * rim + base * glow;
#ifdef METAL
  // Metal shows the sky around it, tinted by its own colour (most surfaces skip this).
  if (metal > 0.01) colour += skyColour(reflect(-v, n)) * mix(vec3(1.0), base, 0.6) * metal * (0.25 + 0.45 * smooth_);
#endif
  float d = length(vWorld - uCameraPos) * uFogDensity;
  colour = mix(colour, uSkyHorizon, 1.0 - exp(-d * d));
  fragColor = vec4(colour, vColor.a * picture.a);
}
)";

// Every picture, the plain white one included, is sampled the same way: drivers that build
// a shader per sampling state then build one, not one per kind of picture.
void SetPictureSampling() {
  // Works on the texture bound at the moment. This filter reads several levels, so the texture
  // needs its full chain, or GL treats it as incomplete; the 1 by 1 white picture is complete with
  // its single level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// A picture with all its smaller levels. Where its sides are powers of two the levels are
// made here, as the driver's own mipmap generation makes them: on a software rasteriser that
// generation first builds a blitting program, several shader builds and their memory.
void UploadPicture(const ModelPicture& picture) {
  const int w = picture.width, h = picture.height;
  // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64. Zero
  // would pass that test too, so it is ruled out first.
  const bool powersOfTwo = w > 0 && h > 0 && (w & (w - 1)) == 0 && (h & (h - 1)) == 0;
  // RGBA rows are a multiple of four bytes long, so with this alignment GL reads them without
  // padding between rows.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (!powersOfTwo) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
  // One level for the full size and one for each halving of the longer side: 256 by 64 takes eight
  // halvings down to 1, so nine levels.
  GLsizei levels = 1;
  for (int side = std::max(w, h); side > 1; side /= 2) ++levels;
  // The storage is immutable: size and number of levels are fixed here, and the pixels can only be
  // filled in through glTexSubImage2D.
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  std::vector<PictureAtlas::Block> whole(1);
  whole[0] = {0, 0, w, h, picture.rgba};
  std::vector<std::vector<PictureAtlas::Block>> smaller = PictureAtlas::SmallerLevels(whole, w, h);
  // Entry i holds level i + 1, because level 0 was uploaded above.
  for (size_t i = 0; i < smaller.size(); ++i)
    for (const PictureAtlas::Block& b : smaller[i])
      glTexSubImage2D(GL_TEXTURE_2D, GLint(i + 1), b.x, b.y, b.width, b.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      b.rgba.data());
}

}  // namespace

// Needs the GL context to be current. If Init never ran, the buffer and texture names are still 0
// and are passed over.
ScenePass::~ScenePass() {
  DropSlots();
  if (instanceVbos_[0]) glDeleteBuffers(GLsizei(instanceVbos_.size()), instanceVbos_.data());
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture);
  if (white_) glDeleteTextures(1, &white_);
}

// Ids that were never drawn are passed over. Call it outside the stretch from Upload to the last
// draw: draws_ keeps the names of the deleted arrays until the next Upload. Pictures alone leave
// the slots standing, as vertex arrays do not refer to textures.
void ScenePass::Forget(const std::vector<std::uint32_t>& parts, const std::vector<std::uint32_t>& pictures) {
  // The slots' vertex arrays hold on to the parts' buffers; the next frame makes new ones.
  if (!parts.empty()) DropSlots();
  for (std::uint32_t id : parts) parts_.erase(id);
  for (std::uint32_t id : pictures)
    if (auto it = textures_.find(id); it != textures_.end()) {
      glDeleteTextures(1, &it->second);
      textures_.erase(it);
    }
}

bool ScenePass::Init() {
  // The index is the PrimitiveMesh value, which is how Upload and DrawItems look the shape up
  // again.
  for (size_t i = 0; i < meshes_.size(); ++i) {
    meshes_[i] = std::make_unique<GlMesh>();
    meshes_[i]->Upload(BuildPrimitive(PrimitiveMesh(i)));
  }
  glGenBuffers(GLsizei(instanceVbos_.size()), instanceVbos_.data());
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetPictureSampling();
  // The result is kept instead of returned at once, so the scene shader is tried even when this
  // one fails.
  bool ok = depthProgram_.Build("shadow casters", kDepthVertex, kDepthFragment);
  // The plain variant now, so a broken shader shows at once; the others when a frame first
  // needs them (Prepare). Each linked program keeps a driver's copies of its code.
  return BuildVariant(0) && ok;
}

// The bits of the number pick the defines: 5 is kPatterned and kPictured. The variant counts as
// tried before the build, so one that fails is not built again on every draw. The defines go first
// because the #ifdef lines below them depend on it.
bool ScenePass::BuildVariant(size_t variant) {
  std::string defines;
  if (variant & kPatterned) defines += "#define PATTERNED\n";
  if (variant & kMetal) defines += "#define METAL\n";
  if (variant & kPictured) defines += "#define PICTURED\n";
  variantTried_[variant] = true;
  return programs_[variant].Build("scene", kVertex, defines + kSkyFunction + kShadowFunction + kFragment);
}

GlProgram& ScenePass::ProgramFor(size_t variant) {
  // A variant first built in the middle of a pass has missed the loop in Begin, so it gets the
  // same uniforms here.
  if (!variantTried_[variant] && BuildVariant(variant) && begun_.view) {
    programs_[variant].Use();
    SetLitUniforms(programs_[variant], *begun_.view, *begun_.light, begun_.shadowMatrix);
    programs_[variant].Set("uBaseTexture", 0);
  }
  // If variant 3 fails, the call repeats with 7; if 7 fails as well, programs_[0] is returned
  // without a further call, which ends the recursion.
  if (programs_[variant].ok()) return programs_[variant];
  // The full shader draws every surface; the plain one (built at Init) when even that fails.
  return variant == kFull ? programs_[0] : ProgramFor(kFull);
}

// The items of a run share mesh and batch, so the first one answers for metal and picture. The
// pattern belongs to each item, so a single patterned one among ten plain boxes gives the whole
// run kPatterned. Built-in shapes get neither metal nor picture.
size_t ScenePass::VariantOf(const std::vector<DrawItem>& items, size_t first, size_t last) {
  // The shader without the patterns, the metal or the picture when no item of the run has
  // them.
  const DrawItem& item = items[first];
  const PartMesh* part = PartOf(item);
  size_t variant = part && part->metal[item.batch] ? kMetal : 0;
  if (item.part && item.part->batches[item.batch].picture) variant |= kPictured;
  if (std::any_of(items.begin() + first, items.begin() + last,
                  [](const DrawItem& i) { return i.pattern != SurfacePattern::None; }))
    variant |= kPatterned;
  return variant;
}

// Casters are left out because their one program is built in Init. Once every variant has been
// tried, the lists are no longer walked.
bool ScenePass::Prepare(const RenderQueue& queue) {
  if (std::all_of(variantTried_.begin(), variantTried_.end(), [](bool tried) { return tried; })) return false;
  bool built = false;
  for (const std::vector<DrawItem>* list : {&queue.opaque(), &queue.transparent()})
    for (size_t first = 0; first < list->size();) {
      // Runs are cut by the same rule as in Upload; with another rule, DrawItems could ask for a
      // variant not prepared here.
      size_t last = first + 1;
      while (last < list->size() && (*list)[last].MeshKey() == (*list)[first].MeshKey()) ++last;
      size_t variant = VariantOf(*list, first, last);
      if (!variantTried_[variant]) {
        ProgramFor(variant);
        // Set even when the build failed, as the compiler was put to work all the same.
        built = true;
      }
      first = last;
    }
  return built;
}

// An entry without a mesh marks a part not yet uploaded. The pointer stays valid while other parts
// are added, since an unordered_map does not move its elements, and ends when Forget erases the
// part.
const ScenePass::PartMesh* ScenePass::PartOf(const DrawItem& item) {
  if (!item.part) return nullptr;
  PartMesh& part = parts_[item.part->id];
  if (!part.mesh) {
    part.mesh = std::make_unique<GlMesh>();
    // Built for the upload and let go: the GL's copy is the only one kept.
    PartGeometry geometry = item.part->Geometry();
    part.mesh->Upload(geometry.vertices, geometry.indices);
    // One metal flag is pushed per batch, in batch order, so DrawItem::batch indexes both lists. A
    // single vertex above kMetalFrom is enough; that limit equals the 0.01 in the fragment shader,
    // and the two should change together.
    for (const PartBatch& b : item.part->batches) {
      auto indices = std::span(geometry.indices).subspan(b.firstIndex, b.indexCount);
      part.metal.push_back(std::any_of(indices.begin(), indices.end(),
                                       [&](std::uint32_t i) { return geometry.vertices[i].surface.x > kMetalFrom; }));
    }
    LOG_DEBUG("render", "model part %s: %zu vertices, %zu triangles", item.part->label.c_str(),
              geometry.vertices.size(), item.part->triangles());
  }
  return &part;
}

// Without a picture the white texture is bound, so the full shader, standing in for a failed
// variant, multiplies by 1. A name of 0 in the map means not yet made, as glGenTextures never
// returns 0.
GLuint ScenePass::TextureOf(const ModelPicture* picture) {
  if (!picture) return white_;
  GLuint& texture = textures_[picture->id];
  if (!texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    UploadPicture(*picture);
    SetPictureSampling();
  }
  return texture;
}

void ScenePass::Begin(const CameraView& view, const Lighting& light, const Mat4& shadowMatrix) {
  begun_ = {&view, &light, shadowMatrix};
  // All built programs are set up, because the runs of one pass may switch between them.
  for (GlProgram& program : programs_) {
    if (!program.ok()) continue;
    program.Use();
    SetLitUniforms(program, view, light, shadowMatrix);
    program.Set("uBaseTexture", 0);
  }
}

// Starts the layout again from offset 0. Names of 0 in a slot are ignored by the delete call, and
// the instance buffers themselves stay.
void ScenePass::DropSlots() {
  for (auto& [key, slot] : slots_) glDeleteVertexArrays(GLsizei(slot.arrays.size()), slot.arrays.data());
  slots_.clear();
  slotsEnd_ = 0;
  instances_ = {};
}

ScenePass::Slot& ScenePass::SlotFor(const SlotKey& key, const GlMesh& mesh, size_t instances) {
  Slot& slot = slots_[key];
  if (slot.capacity >= instances) return slot;
  // A new slot, or a bigger one after the others, with room to spare so it rarely moves.
  slot.capacity = std::max<size_t>(2 * instances, 4);
  slot.offset = slotsEnd_;
  slotsEnd_ += slot.capacity;
  for (size_t b = 0; b < slot.arrays.size(); ++b) {
    if (slot.arrays[b])
      glBindVertexArray(slot.arrays[b]);
    else
      slot.arrays[b] = mesh.NewArray();
    // glVertexAttribPointer stores whichever buffer is bound now, so each array must be set up
    // with its own buffer. Refilling that buffer later keeps its name, and the array stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbos_[b]);
    for (GLuint a = 0; a < kInstanceVec4s; ++a) {
      size_t offset = slot.offset * sizeof(Instance) + a * sizeof(Vec4);
      glEnableVertexAttribArray(GlMesh::kFirstFreeAttribute + a);
      glVertexAttribPointer(GlMesh::kFirstFreeAttribute + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            (const void*)offset);
      // Steps the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(GlMesh::kFirstFreeAttribute + a, 1);
    }
  }
  // Unbound so that later attribute or index buffer calls do not alter the last slot's array.
  glBindVertexArray(0);
  return slot;
}

void ScenePass::Upload(const RenderQueue& queue) {
  draws_.clear();
  runs_.clear();
  const size_t buffer = nextVbo_++ % instanceVbos_.size();
  const std::vector<DrawItem>* lists[] = {&queue.casters(), &queue.opaque(), &queue.transparent()};
  size_t* starts[] = {nullptr, &opaqueDraws_, &transparentDraws_};
  for (std::uint32_t l = 0; l < 3; ++l) {
    // Each start is also the end of the list before. With 5 caster runs, 8 opaque and 2
    // see-through ones, opaqueDraws_ is 5, transparentDraws_ 13 and endDraws_ 15.
    if (starts[l]) *starts[l] = draws_.size();
    const std::vector<DrawItem>& items = *lists[l];
    for (size_t first = 0; first < items.size();) {
      size_t last = first + 1;
      while (last < items.size() && items[last].MeshKey() == items[first].MeshKey()) ++last;
      const DrawItem& head = items[first];
      const PartMesh* part = PartOf(head);
      const GlMesh& mesh = part ? *part->mesh : *meshes_[size_t(head.mesh)];
      SlotKey key{head.MeshKey(), l, 0};
      // The key with run 0 serves as the counter. A see-through order of A, B, A gives mesh A runs
      // 0 and 1, hence two slots; sharing one would let the second run overwrite the first.
      key.run = runs_[key]++;
      Slot& slot = SlotFor(key, mesh, last - first);
      // Done before references into the vector are taken, as growing may move its storage.
      if (instances_.size() < slotsEnd_) instances_.resize(slotsEnd_);
      for (size_t i = first; i < last; ++i) {
        const DrawItem& item = items[i];
        Instance& out = instances_[slot.offset + (i - first)];
        for (int c = 0; c < 4; ++c) out.model[c] = item.model[c];
        // The inverse transpose keeps normals at right angles to surfaces under uneven scale:
        // stretching x by 2 halves the normal's x.
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        for (int c = 0; c < 3; ++c) out.normal[c] = Vec4(normal[c], 0);
        out.normal[0].w = float(item.pattern);
        out.normal[1].w = item.glow;
        out.color = item.color;
        out.paint = item.paint;
      }
      draws_.push_back({std::uint32_t(first), std::uint32_t(last), slot.arrays[buffer]});
      first = last;
    }
  }
  endDraws_ = draws_.size();
  if (draws_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbos_[buffer]);
  // Everything up to slotsEnd_ is sent, spare room included, because the slots' offsets are fixed
  // in their vertex arrays.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(slotsEnd_ * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
}

// The items must be the list the draws were recorded from, since a draw holds only indices into
// it. Without shading, the caller's program and culling stay as they are.
DrawStats ScenePass::DrawItems(const std::vector<DrawItem>& items, size_t firstDraw, size_t lastDraw, bool shaded) {
  DrawStats stats;
  if (firstDraw == lastDraw) return stats;
  glActiveTexture(GL_TEXTURE0);
  for (size_t d = firstDraw; d < lastDraw; ++d) {
    const auto [first, last, array] = draws_[d];
    const DrawItem& item = items[first];
    const PartMesh* part = PartOf(item);
    const GlMesh& mesh = part ? *part->mesh : *meshes_[size_t(item.mesh)];
    glBindVertexArray(array);
    std::uint32_t firstIndex = 0, count = std::uint32_t(mesh.indexCount());
    const PartBatch* batch = item.part ? &item.part->batches[item.batch] : nullptr;
    if (batch) {
      firstIndex = batch->firstIndex;
      count = batch->indexCount;
    }
    if (shaded) {
      ProgramFor(VariantOf(items, first, last)).Use();
      glBindTexture(GL_TEXTURE_2D, TextureOf(batch ? batch->picture : nullptr));
      if (batch && batch->doubleSided) glDisable(GL_CULL_FACE);
    }
    auto instances = GLsizei(last - first);
    mesh.DrawInstanced(firstIndex, count, instances);
    // Culling is turned on again at once, as the next batch may be single-sided and both shaded
    // passes expect it on.
    if (shaded && batch && batch->doubleSided) glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.triangles += (long long)(count / 3) * instances;
  }
  glBindVertexArray(0);
  return stats;
}

DrawStats ScenePass::DrawDepth(const RenderQueue& queue, const Mat4& sunViewProjection) {
  if (queue.casters().empty()) return {};
  depthProgram_.Use();
  depthProgram_.Set("uViewProjection", sunViewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // flat planes cast from either side
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, more on steep slopes, so that lit surfaces do not
  // shadow themselves through rounding.
  glPolygonOffset(2.0f, 4.0f);
  DrawStats stats = DrawItems(queue.casters(), 0, opaqueDraws_, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return stats;
}

DrawStats ScenePass::DrawOpaque(const RenderQueue& queue, const CameraView& view, const Lighting& light,
                                const Mat4& shadowMatrix) {
  if (queue.opaque().empty()) return {};
  Begin(view, light, shadowMatrix);
  // The state is set in full because the pass before may have left it otherwise: DrawDepth leaves
  // culling off.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  return DrawItems(queue.opaque(), opaqueDraws_, transparentDraws_, true);
}

DrawStats ScenePass::DrawTransparent(const RenderQueue& queue, const CameraView& view, const Lighting& light,
                                     const Mat4& shadowMatrix) {
  if (queue.transparent().empty()) return {};
  Begin(view, light, shadowMatrix);
  glEnable(GL_DEPTH_TEST);
  // Surfaces are still hidden behind opaque ones already drawn, but do not hide each other, so the
  // far to near order decides how they blend.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour is mixed by the surface's alpha, while the target's own alpha is kept: at alpha 0.25, a
  // quarter of the new colour joins three quarters of the old.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glEnable(GL_CULL_FACE);
  DrawStats stats = DrawItems(queue.transparent(), transparentDraws_, endDraws_, true);
  // glClear obeys the depth mask too, so leaving it off would keep a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
  return stats;
}

}  // namespace engine

#pragma once
// Draws a camera's mesh and model renderers: one instanced draw per run of items sharing a
// mesh (a built-in shape, or one batch of a model part), opaque first, then see-through
// ones blended far to near. Sun, hemisphere ambient, gloss from roughness, metal that
// mirrors the sky, glow, base-colour pictures, procedural patterns and distance fog
// happen in the shader. Model parts and their pictures reach the GPU the first time they
// are drawn and stay there until the model cache lets them go.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/RenderQueue.h"

namespace engine {

struct CameraView;
struct Lighting;
struct ModelPicture;

// What the passes drew, summed over the frame.
struct DrawStats {
  int drawCalls = 0;
  long long triangles = 0;
  void Add(const DrawStats& o) {
    drawCalls += o.drawCalls;
    triangles += o.triangles;
  }
};

class ScenePass {
 public:
  ScenePass() = default;
  ScenePass(const ScenePass&) = delete;
  ~ScenePass();
  bool Init();
  // The instance data of everything the queue holds, sent once a frame before the draws.
  void Upload(const RenderQueue& queue);
  // Builds the shader variants the queue's surfaces need that are not built yet, before any
  // draw; true when it built one (the renderer then lets the shader compiler go).
  bool Prepare(const RenderQueue& queue);
  // Receivers read the sun's shadow map from texture unit 1 through `shadowMatrix`.
  DrawStats DrawOpaque(const RenderQueue& queue, const CameraView& view, const Lighting& light,
                       const Mat4& shadowMatrix);
  DrawStats DrawTransparent(const RenderQueue& queue, const CameraView& view, const Lighting& light,
                            const Mat4& shadowMatrix);
  // The casters' depth as the sun sees them, into the bound shadow target.
  DrawStats DrawDepth(const RenderQueue& queue, const Mat4& sunViewProjection);
  // Frees the GPU copies of model parts and pictures that are gone (ModelCache::Trim).
  void Forget(const std::vector<std::uint32_t>& parts, const std::vector<std::uint32_t>& pictures);

 private:
  struct Instance {
    Vec4 model[4];
    Vec4 normal[3];  // normal matrix rows; .w of the first two: pattern, glow
    Vec4 color;
    Vec4 paint;
  };
  static constexpr GLuint kInstanceVec4s = 9;
  void Begin(const CameraView& view, const Lighting& light, const Mat4& shadowMatrix);
  // Draws [firstDraw, lastDraw) of this frame's draws, of `items`.
  DrawStats DrawItems(const std::vector<DrawItem>& items, size_t firstDraw, size_t lastDraw, bool shaded);
  // A model part on the GPU, and whether each of its batches has metal in it.
  struct PartMesh {
    std::unique_ptr<GlMesh> mesh;
    std::vector<bool> metal;
  };
  const PartMesh* PartOf(const DrawItem& item);  // null for a built-in shape
  GLuint TextureOf(const ModelPicture* picture);

  // The shader comes in variants, so the work a surface does not need is not done for each
  // of its pixels: a software rasteriser runs both sides of every branch.
  static constexpr size_t kPatterned = 1, kMetal = 2, kPictured = 4, kFull = kPatterned | kMetal | kPictured;
  static constexpr float kMetalFrom = 0.01f;  // less metallic than this shows no sky
  std::array<GlProgram, 8> programs_;
  std::array<bool, 8> variantTried_{};
  bool BuildVariant(size_t variant);
  // The variant, built the first time (and given this pass's uniforms inside a pass); the
  // full shader if it does not build.
  GlProgram& ProgramFor(size_t variant);
  // The variant the run [first, last) of items sharing a mesh draws with.
  size_t VariantOf(const std::vector<DrawItem>& items, size_t first, size_t last);
  struct Begun {
    const CameraView* view = nullptr;
    const Lighting* light = nullptr;
    Mat4 shadowMatrix{1};
  } begun_;  // what Begin set the programs up for
  GlProgram depthProgram_;
  std::array<std::unique_ptr<GlMesh>, size_t(PrimitiveMesh::Count)> meshes_;
  std::unordered_map<std::uint32_t, PartMesh> parts_;
  std::unordered_map<std::uint32_t, GLuint> textures_;
  GLuint white_ = 0;
  // A software rasteriser waits to write a buffer an earlier frame still reads, so each
  // frame's instances go to the next of these in turn (two frames may be in flight).
  std::array<GLuint, 3> instanceVbos_{};
  size_t nextVbo_ = 0;
  // Each run of a mesh in a list has a slot of its own in the instance buffers, kept from
  // frame to frame, and for each buffer a vertex array that reads the mesh and that slot: a
  // draw binds one and changes nothing in it (a driver may build its vertex shaders again
  // for arrays whose attributes keep moving).
  struct SlotKey {
    std::uint64_t mesh;  // DrawItem::MeshKey
    std::uint32_t list;  // casters, opaque, see-through
    std::uint32_t run;   // the mesh's first, second... run in the list this frame
    bool operator==(const SlotKey&) const = default;
  };
  struct SlotHash {
    size_t operator()(const SlotKey& k) const { return std::hash<std::uint64_t>()(k.mesh * 31 + k.list * 7 + k.run); }
  };
  struct Slot {
    size_t offset = 0, capacity = 0;  // in instances
    std::array<GLuint, 3> arrays{};   // one for each instance buffer
  };
  Slot& SlotFor(const SlotKey& key, const GlMesh& mesh, size_t instances);
  void DropSlots();
  std::unordered_map<SlotKey, Slot, SlotHash> slots_;
  std::unordered_map<SlotKey, std::uint32_t, SlotHash> runs_;  // this frame's, with run 0
  size_t slotsEnd_ = 0;                                        // the instances all slots take up
  // This frame's draws: the casters', then the opaque items', then the see-through ones'.
  struct Draw {
    std::uint32_t first, last;  // items of the list
    GLuint array;
  };
  std::vector<Draw> draws_;
  size_t opaqueDraws_ = 0, transparentDraws_ = 0, endDraws_ = 0;
  std::vector<Instance> instances_;  // the slots' contents
};

}  // namespace engine

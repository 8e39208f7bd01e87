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
  // `from`: where the items' instances start in the uploaded buffer.
  DrawStats DrawItems(const std::vector<DrawItem>& items, size_t from, bool shaded);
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
  GLuint instanceVbo_ = 0;  // this frame's
  size_t castersFrom_ = 0, opaqueFrom_ = 0, transparentFrom_ = 0;
  std::vector<Instance> instances_;
};

}  // namespace engine

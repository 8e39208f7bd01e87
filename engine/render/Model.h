#pragma once
// A model read from a glTF 2.0 binary file (.glb): named nodes in a hierarchy, the meshes
// they carry (each with one or more primitives), their materials and base-colour pictures.
//
// glTF is right-handed with +Y up and +Z forward; the world is left-handed with the same
// up and forward, so the loader mirrors X (positions, normals, node placements) and a
// model's front stays its front. Triangles keep their order: mirrored geometry seen
// through the world's mirrored camera winds as it did.
//
// A part is what one renderer draws: the whole model, or one node with everything below
// it, optionally leaving some nodes out. Its vertices are flattened into one buffer, with
// each material's colour, metal, roughness and glow baked in per vertex, so a part draws
// as one batch per picture it uses (usually one). The buffer is made when it is uploaded
// (ModelPart::Geometry); a part keeps only what it is made of, its batches and bounds.
// Once a scene's parts are uploaded its models may let their vertices go too (the GL then
// holds the only copy); a part built or uploaded later reads them back from the file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ModelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The vertex format the renderer draws models (and the built-in shapes) with.
struct ModelVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  Color color{1};            // base colour times vertex colour; alpha for see-through materials
  Vec4 surface{0, 1, 0, 0};  // metallic, roughness, glow, paint (1: takes the renderer's paint colour)
};

struct ModelMaterial {
  std::string name;
  Color baseColor{1};
  float metallic = 0, roughness = 1;
  float glow = 0;      // emitted light as a multiple of the base colour
  int picture = -1;    // index into Model::pictures, or -1
  bool blend = false;  // alpha mode BLEND
  bool doubleSided = false;
  // Materials named "Paint" (or "Paint.<anything>") take the renderer's paint colour, so
  // one model serves in several liveries without another draw.
  bool paint = false;
};

// A vertex as the file has it, before a part bakes its material in.
struct ModelPoint {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
};

// Vertex numbers, two bytes each when the vertices they number are few enough, else four.
class VertexIndices {
 public:
  void Resize(size_t count, size_t vertexCount) {
    if (vertexCount <= 0x10000)
      narrow_.resize(count);
    else
      wide_.resize(count);
  }
  void Set(size_t i, std::uint32_t v) {
    if (narrow_.empty())
      wide_[i] = v;
    else
      narrow_[i] = std::uint16_t(v);
  }
  std::uint32_t operator[](size_t i) const { return narrow_.empty() ? wide_[i] : narrow_[i]; }
  size_t size() const { return narrow_.size() + wide_.size(); }
  const void* data() const { return narrow_.empty() ? (const void*)wide_.data() : narrow_.data(); }
  size_t bytes() const { return narrow_.size() * 2 + wide_.size() * 4; }

 private:
  std::vector<std::uint16_t> narrow_;
  std::vector<std::uint32_t> wide_;
};

struct ModelPrimitive {
  std::vector<ModelPoint> vertices;
  std::vector<Color> colors;  // one per vertex (COLOR_0), or none: all white
  VertexIndices indices;
  int material = -1;  // -1: the default white material
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  Mat4 local{1};
  int mesh = -1;
};

struct ModelPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, first row at the top
  std::uint32_t id = 0;            // unique in the process, for the renderer's texture cache
};

// One run of a part's indices that shares a picture and a blend mode.
struct PartBatch {
  std::uint32_t firstIndex = 0, indexCount = 0;
  const ModelPicture* picture = nullptr;  // null: untextured
  bool blend = false;
  bool doubleSided = false;
};

// A part's vertices and indices, ready to upload.
struct PartGeometry {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;
};

class Model;

struct ModelPart {
  std::uint32_t id = 0;          // unique in the process: what the renderer batches by
  const Model* model = nullptr;  // the model it is made of
  std::string label;             // "props/Crate", "props/Crate:Lid", for messages
  std::vector<PartBatch> batches;
  Vec3 boundsMin{0}, boundsMax{0};
  float radius = 0;  // around the centre of the bounds
  size_t vertexCount = 0, indexCount = 0;
  size_t triangles() const { return indexCount / 3; }

  // The vertices (materials baked in) and indices, built from the model's meshes on each
  // call: the renderer uploads them once and lets them go, so no copy stays on the CPU. The
  // model must outlive its parts (the model cache keeps every model while the process runs;
  // the batches' pictures are the model's too). Reads the model's vertices back from its
  // file when they were let go.
  PartGeometry Geometry() const;

  // What the part is made of: each primitive with its material and its placement in the
  // part, in batch order.
  struct Piece {
    const ModelPrimitive* primitive;
    const ModelMaterial* material;
    Mat4 toPart;
  };
  std::vector<Piece> pieces;
};

class Model {
 public:
  std::string name;            // as scenes name it: "props/Crate"
  std::filesystem::path file;  // where it was read from; empty for one parsed from memory
  std::vector<ModelNode> nodes;
  std::vector<int> roots;
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelPicture> pictures;

  int FindNode(std::string_view nodeName) const;  // -1 when there is none
  Mat4 NodeToModel(int node) const;               // the node's placement in the model
  size_t Triangles() const;                       // over every node, as drawn whole

  // Builds a part: the whole model (node -1) or one node and what hangs below it, placed
  // so that the node's origin is the part's origin (its turn and size as in the model).
  // Nodes named in `leaveOut`, with their children, are not in it. Throws ModelError for
  // names the model does not have.
  std::shared_ptr<const ModelPart> BuildPart(std::string_view nodeName, const std::vector<std::string>& leaveOut) const;

  // Lets go of the primitives' vertices, colours and indices, keeping everything else (the
  // parts point at the primitives, which stay where they are). Only for a model read from a
  // file. True when they went now.
  bool ReleaseVertices() const;
  // Reads the vertices back from the file if they were let go. Throws ModelError when the
  // file no longer holds the same meshes.
  void KeepVertices() const;

 private:
  mutable bool released_ = false;
};

// Reads a .glb. `label` names it in messages. Throws ModelError.
Model ParseModel(const std::vector<std::uint8_t>& bytes, const std::string& label);
Model LoadModelFile(const std::filesystem::path& file);

}  // namespace engine

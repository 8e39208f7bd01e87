#pragma once
// The sea: a grid centred under the camera, dense near it and reaching almost to the far
// plane, bent by a few travelling sine waves. It mirrors the sky more at grazing angles,
// glints where the sun reflects and foams in a ragged band around quay boxes; each pixel
// looks only at the boxes its patch of water lies near (FoamCells).
#include <vector>

#include "engine/render/gl/FoamCells.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/RenderQueue.h"

namespace engine {

struct CameraView;
struct Lighting;

class WaterPass {
 public:
  WaterPass() = default;
  WaterPass(const WaterPass&) = delete;
  ~WaterPass();
  static constexpr float kOpaque = 0.999f;  // a surface less opaque than this is blended
  bool Init();
  // Returns the number of draw calls made. The sun's shadow map is on texture unit 1.
  int Draw(const RenderQueue& queue, const CameraView& view, const Lighting& light, const Mat4& shadowMatrix,
           float seconds);
  long long drawnTriangles() const { return drawnTriangles_; }  // by the last Draw

  static constexpr int kCells = 160;  // along a side of the grid
  // The indices of a quarter of the grid, and of an arm of a quarter (half of it).
  static constexpr GLsizei kQuarter = 6 * (kCells / 2) * (kCells / 2), kArm = kQuarter / 2;
  // The grid in its own units (-1 to 1 along x and z): the cells a quarter after another,
  // each quarter's from its middle outwards, ring after ring; then again a quarter after
  // another and in each quarter an arm after the other: the cells nearer the quarter's x
  // edge than its z edge, then the rest, each ring after ring.
  static MeshData Grid();
  // Whether the calm water of an arm of a quarter, its rings from `from` on, may touch the
  // view, the grid's middle at `middle` (x, z) and its edge `extent` from it.
  static bool ArmVisible(const CameraView& view, Vec2 middle, float extent, int quarter, int arm, int from,
                         float height);

 private:
  // How many rings of cells, from the grid's middle out, the sun's shadow map may reach;
  // the shader without the shadow lookups draws the rest.
  static int ShadowedRings(const CameraView& view, const Mat4& shadowMatrix, float extent);
  // The first ring of cells that lies wholly kCalmFrom or more from the camera, where the
  // water is flat and a shader without the waves' slopes draws it.
  static constexpr float kCalmFrom = 160.0f;
  static int CalmRing(float extent);
  GlProgram shadowed_, plain_, calm_;
  long long drawnTriangles_ = 0;
  GlMesh grid_;
  std::vector<Vec4> foam_;
  std::vector<FoamBox> cellsFor_;  // the boxes cells_ was built for
  FoamCells cells_;
  GLuint cellsTexture_ = 0;  // cells_ on texture unit 3
};

}  // namespace engine

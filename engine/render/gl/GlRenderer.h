#pragma once
// The windowed build's renderer, a world system drawing in OnRender (after the GUI passes,
// before the runner's screenshot and present). For each enabled camera on an active object,
// lowest depth first: the sky, the opaque meshes, the water, see-through meshes and the
// particles. Then the user interface over everything: canvases in draw order, then the
// immediate-mode labels.
// When an opaque panel of the interface covers the whole screen, the scene under it is not
// drawn. GL resources are made on the first frame, those of the scene's passes the first time
// a scene is drawn: a hidden scene is drawn once anyway, on the frame after the first, so they
// are ready before it shows. It needs a current GL 3.3 (or ES 3.0) context.
// Given a folder, it keeps the font's baked atlas there between runs.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/scene/System.h"

namespace engine {

class GlRenderer : public System {
 public:
  explicit GlRenderer(std::filesystem::path cacheFolder = {});
  ~GlRenderer() override;

  void OnRender(World& world) override;
  // Loads what the first frame needs that takes no GL, the font: it may run on another
  // thread (while the window opens), as long as the first frame comes after. Without it the
  // first frame loads it.
  void Prepare(const std::filesystem::path& assetsRoot);
  // Lets go what the old scene alone used: the picture atlas starts afresh (the new scene's
  // first frame packs the pictures it shows, persistent objects' too, as a first start
  // would), and models nothing holds any more leave the model cache and the GPU.
  void OnSceneLoaded(World& world) override;

  int drawCalls() const { return drawCalls_; }        // in the last frame
  long long triangles() const { return triangles_; }  // in the last frame, the interface left out
  bool ready() const;                                 // every shader needed so far built

 private:
  struct Passes;
  bool Init(const World& world);
  bool InitScene();  // the programs of the scene's passes
  void DrawScene(World& world);
  void ReleaseCompiler();  // when a shader was built since the last time
  int drawCalls_ = 0;
  long long triangles_ = 0;
  bool initTried_ = false;
  bool sceneTried_ = false;
  bool compiled_ = false;  // a shader built since the compiler was last let go
  long long frames_ = 0;   // frames rendered
  int trimsLeft_ = 0;      // frames after a scene change that hand freed memory back
  bool warnedNoCamera_ = false;
  std::filesystem::path cacheFolder_;
  std::unique_ptr<Passes> passes_;
};

}  // namespace engine

#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/Gl.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelCache.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/Lighting.h"
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/PictureAtlas.h"
#include "engine/render/gl/RenderQueue.h"
#include "engine/render/gl/ScenePass.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/UiGeometry.h"
#include "engine/render/gl/UiPass.h"
#include "engine/render/gl/WaterPass.h"
#include "engine/scene/World.h"
#include "engine/ui/Picture.h"

namespace engine {

struct GlRenderer::Passes {
  SkyPass sky;
  ScenePass scene;
  WaterPass water;
  ParticlePass particles;
  ShadowMap shadow;
  bool haveShadow = false;
  UiPass ui;
  FontAtlas font;
  bool haveFont = false;
  RenderQueue queue;
  PictureAtlas pictures;
  UiGeometry uiGeometry{&font, &pictures};

  explicit Passes(const std::filesystem::path& assetsRoot) : pictures(assetsRoot) {}
  std::array<GLsync, 1> inFlight{};  // the fence of the last frame sent
  std::uint64_t frame = 0;
  bool ok = false;

  ~Passes() {
    for (GLsync f : inFlight)
      if (f) glDeleteSync(f);
  }

  // Swapping an offscreen surface waits for nothing, and a software rasteriser would queue
  // frame after frame (memory grows by megabytes a frame); keep one in flight while the next
  // is built. Its threads draw that one while this thread builds the next, and a second
  // frame queued would hold its megabytes too without drawing any sooner.
  void Throttle() {
    if (!gl::kThrottleFrames) return;
    // Frame n uses slot n % 2: frame 2 first waits for the fence of frame 0, for at most one
    // second, then puts its own there.
    GLsync& oldest = inFlight[frame++ % inFlight.size()];
    if (oldest) {
      glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
      glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
};

GlRenderer::GlRenderer(std::filesystem::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::ready() const { return passes_ && passes_->ok; }

void GlRenderer::Prepare(const std::filesystem::path& assetsRoot) {
  if (passes_) return;
  passes_ = std::make_unique<Passes>(assetsRoot);
  std::string why;
  passes_->haveFont = passes_->font.Load(FontAtlas::kDefaultFont, why, 48,
                                         cacheFolder_.empty() ? cacheFolder_ : cacheFolder_ / "font-atlas.bin");
  if (!passes_->haveFont) LOG_ERROR("render", "no font, texts are not drawn: %s", why.c_str());
}

bool GlRenderer::Init(const World& world) {
  initTried_ = true;
  compiled_ = true;
  Prepare(world.assetsRoot());
  bool ok = passes_->ui.Init(passes_->haveFont ? &passes_->font : nullptr);
  passes_->font.ReleasePixels();  // the texture has them now
  passes_->ok = ok;
  if (!ok) LOG_ERROR("render", "renderer disabled: a shader failed to build");
  return ok;
}

bool GlRenderer::InitScene() {
  sceneTried_ = true;
  compiled_ = true;
  bool ok = passes_->sky.Init();
  ok = passes_->scene.Init() && ok;
  ok = passes_->water.Init() && ok;
  ok = passes_->particles.Init() && ok;
  passes_->haveShadow = passes_->shadow.Init();
  passes_->ok = ok;
  if (!ok) LOG_ERROR("render", "renderer disabled: a shader failed to build");
  return ok;
}

void GlRenderer::OnSceneLoaded(World& world) {
  ModelCache::Trimmed gone = ModelCache::Get().Trim();
  if (passes_) {
    passes_->scene.Forget(gone.parts, gone.pictures);
    passes_->pictures = PictureAtlas(world.assetsRoot());
    passes_->ui.ClearPictures();
  }
#if defined(__GLIBC__)
  // The old scene's memory, ours and the GL's, goes back to the system: glibc keeps freed
  // pages below the top of its heaps until asked, and the new scene rarely needs as much.
  // (The first scene's build hands back its own, on its thread.)
  if (frames_ > 0) malloc_trim(0);
#endif
  trimsLeft_ = 2;
}

namespace {

void ClearScreen(const World& world) {
  glViewport(0, 0, world.screen.width, world.screen.height);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const SkyMaterial& sky = RenderSettings::skybox;
  glClearColor(sky.bottom.r, sky.bottom.g, sky.bottom.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

void GlRenderer::OnRender(World& world) {
  if (!initTried_) Init(world);
  drawCalls_ = 0;
  triangles_ = 0;
  if (!ready()) {
    ClearScreen(world);
    return;
  }
  Passes& p = *passes_;
  ++frames_;

  p.uiGeometry.Clear();
  p.uiGeometry.AddWorld(world);
  if (!p.uiGeometry.coversScreen() || (frames_ > 1 && !sceneTried_)) {
    if (!sceneTried_ && !InitScene()) {
      ClearScreen(world);
      return;
    }
    DrawScene(world);  // clears the screen itself, once the shadow map is drawn
  } else {
    ClearScreen(world);
  }
  ReleaseCompiler();
  p.ui.UploadPictures(p.pictures);
  drawCalls_ += p.ui.Draw(p.uiGeometry, world.screen);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  p.Throttle();
  // After the new scene's first two frames the freed memory goes back again: the GL lets go
  // of the old scene's textures and buffers only once the last frame that drew them is done,
  // and the first frames' shader builds leave their working memory behind. By the second
  // frame the parts the scene shows, hidden ones too, are in the GL, and the pictures it
  // shows in the atlas, so the models' own copies of their vertices go first, and pictures
  // drawn only to check them (read again or drawn again when first shown).
  if (trimsLeft_ > 0) {
    --trimsLeft_;
    if (trimsLeft_ == 0) {
      ModelCache::Get().ReleaseVertices();
      Pictures::ReleaseAll();
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  }
  LOG_DEBUG("render", "frame %lld: %d draw calls, %lld triangles", (long long)world.time.frameCount, drawCalls_,
            triangles_);
}

void GlRenderer::ReleaseCompiler() {
  // Once the shaders a frame needs are built, before it draws: the compiler's built-in
  // functions alone are megabytes, and frames rarely build another shader.
  if (!compiled_) return;
  compiled_ = false;
  gl::ReleaseShaderCompiler();
}

void GlRenderer::DrawScene(World& world) {
  Passes& p = *passes_;
  const SkyMaterial& sky = RenderSettings::skybox;
  std::vector<CameraView> views;
  std::vector<Camera*> cameras = world.FindComponents<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras)
    if (c->isActiveAndEnabled()) views.push_back(CameraView::From(*c, world.screen));
  if (views.empty()) {
    if (!warnedNoCamera_) LOG_INFO("render", "no camera is on; drawing the scene from a default view");
    warnedNoCamera_ = true;
    views.push_back(CameraView::Default(world.screen));
  }

  // Waves keep moving while the game is paused.
  float seconds = float(world.time.unscaledTime);
  DrawStats scene;
  for (size_t i = 0; i < views.size(); ++i) {
    const CameraView& view = views[i];
    Lighting light = Lighting::From(sky, view.farClip);
    // Without a shadow map every receiver lands outside it: depth beyond the far side.
    Mat4 shadowMatrix(0);
    shadowMatrix[3] = Vec4(0, 0, 2, 1);
    if (p.haveShadow) shadowMatrix = ShadowMap::FitToView(view, light.toSun);
    p.queue.Collect(world, view, p.haveShadow ? ShadowMap::kDistance * 1.5f : 0,
                    p.haveShadow ? &shadowMatrix : nullptr);
    p.scene.Upload(p.queue);
    if (p.scene.Prepare(p.queue)) compiled_ = true;
    ReleaseCompiler();
    if (p.haveShadow) {
      p.shadow.Begin();
      scene.Add(p.scene.DrawDepth(p.queue, shadowMatrix));
      p.shadow.End(world.screen.width, world.screen.height);
    }
    // The screen is cleared after the first view's shadow map is drawn, not before: a
    // software rasteriser then draws the clear with the scene instead of on its own, and the
    // frame is two batches of work for its threads instead of three.
    if (i == 0)
      ClearScreen(world);
    else
      glClear(GL_DEPTH_BUFFER_BIT);
    p.shadow.Bind(1);
    // The sky goes after what hides it, so covered pixels are not shaded twice; before
    // see-through water, which shows it.
    scene.Add(p.scene.DrawOpaque(p.queue, view, light, shadowMatrix));
    // The opaque surfaces go to the rasteriser now: its threads draw them while this one
    // sends the water and the rest, and their share of the frame's memory is freed sooner.
    if (gl::kFlushMidFrame) glFlush();
    bool clearWater = std::any_of(p.queue.water().begin(), p.queue.water().end(),
                                  [](const WaterSurface& w) { return w.color.a < WaterPass::kOpaque; });
    if (clearWater) p.sky.Draw(view, light);
    int water = p.water.Draw(p.queue, view, light, shadowMatrix, seconds);
    drawCalls_ += water;
    triangles_ += p.water.drawnTriangles();
    if (!clearWater) p.sky.Draw(view, light);
    ++drawCalls_;
    scene.Add(p.scene.DrawTransparent(p.queue, view, light, shadowMatrix));
    drawCalls_ += p.particles.Draw(world, view, light);
  }
  drawCalls_ += scene.drawCalls;
  triangles_ += scene.triangles;
}

}  // namespace engine

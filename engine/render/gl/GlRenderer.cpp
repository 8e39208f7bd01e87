#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/Lighting.h"
#include "engine/render/gl/RenderQueue.h"
#include "engine/render/gl/ScenePass.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/WaterPass.h"
#include "engine/scene/World.h"

namespace engine {

struct GlRenderer::Passes {
  SkyPass sky;
  ScenePass scene;
  WaterPass water;
  RenderQueue queue;
  bool ok = false;
};

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::ready() const { return passes_ && passes_->ok; }

bool GlRenderer::Init() {
  initTried_ = true;
  passes_ = std::make_unique<Passes>();
  bool ok = passes_->sky.Init();
  ok = passes_->scene.Init() && ok;
  ok = passes_->water.Init() && ok;
  passes_->ok = ok;
  if (!ok) LOG_ERROR("render", "renderer disabled: a shader failed to build");
  return ok;
}

void GlRenderer::OnRender(World& world) {
  if (!initTried_) Init();
  drawCalls_ = 0;
  glViewport(0, 0, world.screen.width, world.screen.height);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const SkyMaterial& sky = RenderSettings::skybox;
  glClearColor(sky.bottom.r, sky.bottom.g, sky.bottom.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready()) return;
  Passes& p = *passes_;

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

  float seconds = float(world.time.time);
  for (size_t i = 0; i < views.size(); ++i) {
    const CameraView& view = views[i];
    if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
    Lighting light = Lighting::From(sky, view.farClip);
    p.sky.Draw(view, light);
    ++drawCalls_;
    p.queue.Collect(world, view);
    drawCalls_ += p.scene.DrawOpaque(p.queue, view, light);
    drawCalls_ += p.water.Draw(p.queue, view, light, seconds);
    drawCalls_ += p.scene.DrawTransparent(p.queue, view, light);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  LOG_DEBUG("render", "frame %lld: %d draw calls", (long long)world.time.frameCount, drawCalls_);
}

}  // namespace engine

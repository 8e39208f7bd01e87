/*
 * Resolves the model, node and hide names to one shared part, kept in part_ and obtained through
 * the process-wide ModelCache. Validate both checks the names and stores the part, while Load does
 * the same for renderers set up in code. OnCreated falls back on Load when a model is named but no
 * part is held yet.
 */
#include "engine/render/ModelRenderer.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/render/ModelCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void ModelRenderer::Load() { part_ = ModelCache::Get().Part(world().assetsRoot(), model, node, hide); }

void ModelRenderer::Validate() const {
  if (model.empty()) throw FieldCheck("model", "a model renderer needs a model, e.g. \"props/Crate\"");
  try {
    // Loaded on its own first, so that a bad model is blamed on its field and whatever Part throws
    // next concerns node or hide.
    ModelCache::Get().Load(world().assetsRoot(), model);
  } catch (const ModelError& e) {
    throw FieldCheck("model", e.what());
  }
  try {
    part_ = ModelCache::Get().Part(world().assetsRoot(), model, node, hide);
  } catch (const ModelError& e) {
    throw FieldCheck(node.empty() ? "hide" : "node", e.what());
  }
}

void ModelRenderer::Prefetch(std::vector<std::function<void()>>& jobs) const {
  if (model.empty()) return;
  // Root and name are copied, so the job never touches this component.
  jobs.push_back([root = world().assetsRoot(), name = model] { ModelCache::Get().Preread(root, name); });
}

// Renderers made in code are usually named after AddComponent and loaded with Load().
void ModelRenderer::OnCreated() {
  if (part_ || model.empty()) return;
  try {
    Load();
  } catch (const ModelError& e) {
    LOG_ERROR("render", "%s: %s", gameObject().Path().c_str(), e.what());
  }
}

ENGINE_COMPONENT(ModelRenderer) {
  r.Base<Renderer>();
  r.Field("model", &ModelRenderer::model);
  r.Field("node", &ModelRenderer::node);
  r.Field("hide", &ModelRenderer::hide);
  r.Field("paint", &ModelRenderer::paint);
}

}  // namespace engine

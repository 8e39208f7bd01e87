/*
 * Repeats a colour tween on the object's own renderer, which is looked up once in Start; without a
 * renderer, each Fade returns early.
 */
#include "game/presentation/TextureChangeAnim.h"

#include "engine/data/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace harbour {

void TextureChangeAnim::Start() {
  rend = GetComponent<engine::Renderer>();
  InvokeRepeating(&TextureChangeAnim::Fade, 1, 2);
}

void TextureChangeAnim::Fade() {
  if (!rend) return;
  // The tween's callback runs after Fade has returned, so it holds a Ref and tests it before use.
  engine::Ref<engine::Renderer> r(rend);
  engine::Tween::ValueTo(gameObject(), 0, 1,
                         [r](float k) {
                           // At k = 0.25 the colour is (0.25, 0.75, 0).
                           if (r) r->material.color = engine::Color(k, 1 - k, 0, 1);
                         },
                         {.time = 1, .ease = "easeInCubic"});
}

ENGINE_COMPONENT(TextureChangeAnim) { r.Op("Fade", &TextureChangeAnim::Fade); }

}  // namespace harbour

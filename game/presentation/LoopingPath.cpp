/*
 * Takes the same fixed step from both pieces each frame, so the pace follows the frame rate, then
 * puts back those that passed a limit.
 */
#include "game/presentation/LoopingPath.h"

#include "engine/data/Registry.h"

namespace harbour {

// Copied once: a speed changed after this has no effect.
void LoopingPath::Start() { offset = {0, 0, speed}; }

void LoopingPath::Update() {
  auto scroll = [&](engine::Transform& t) {
    engine::Vec3 p = t.localPosition() - offset;
    if (p.z < -340) p.z = 450;
    t.SetLocalPosition(p);
  };
  scroll(transform());
  if (path2) scroll(path2->transform);
  engine::Vec3 p = transform().localPosition();
  // At speed 0.2 the run from 25.3 to -20 takes 227 frames.
  if (p.z < -20) transform().SetLocalPosition({p.x, p.y, 25.3f});
  if (path2) {
    engine::Vec3 q = path2->transform.localPosition();
    if (q.x < -20) path2->transform.SetLocalPosition({25.27f, q.y, 0});
  }
}

ENGINE_COMPONENT(LoopingPath) {
  r.Field("speed", &LoopingPath::speed);
  r.Field("path2", &LoopingPath::path2);
}

}  // namespace harbour

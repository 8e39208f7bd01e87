#include "game/missions/BridgeTriger.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace harbour {

namespace {
// Tilts a leaf up about its world z axis, keeping its other two angles.
void RaiseLeaf(engine::GameObject* leaf) {
  if (!leaf) return;
  engine::Vec3 e = leaf->transform.eulerAngles();
  engine::Tween::RotateTo(*leaf, {e.x, e.y, -90}, {.time = 20, .delay = 0.5f, .replace = true});
}
}  // namespace

void BridgeTriger::OnTriggerEntered(engine::Collider&) {
  RaiseLeaf(bridgeGate_1.get());
  RaiseLeaf(bridgeGate_2.get());
}

ENGINE_COMPONENT(BridgeTriger) {
  r.Field("bridgeGate_1", &BridgeTriger::bridgeGate_1);
  r.Field("bridgeGate_2", &BridgeTriger::bridgeGate_2);
}

}  // namespace harbour

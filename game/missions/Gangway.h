#pragma once
// Puts passengers on their way across the ship's gangway. A pier's passengers have their own
// path on the quay in the scene (their spot, then the quay's edge); the ship's part of the
// way is the ship's boarding path (ramp tip, ramp foot, doorway, aboard), which only exists
// once the ship has parked, wherever along the pier that is.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace harbour {

using ShipPath = std::vector<engine::Ref<engine::Transform>>;

// Passengers under `group` walk their quay path, then the ship's path, and step out of
// sight once aboard.
void WalkAboard(engine::GameObject& group, const ShipPath& shipPath);

// Passengers under `group` come out from aboard the ship: they start inside, walk the ship's
// path backwards to the ramp tip and then their own path on the quay, where they stay.
void WalkAshore(engine::GameObject& group, const ShipPath& shipPath);

}  // namespace harbour

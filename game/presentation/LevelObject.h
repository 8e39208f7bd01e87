#pragma once
// Marks an object as part of a level's set; it does nothing itself.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class LevelObject : public engine::Component {
 public:
};

}  // namespace harbour

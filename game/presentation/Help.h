#pragma once
// Marks a help object of a scene; it does nothing itself.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class Help : public engine::Component {
 public:
};

}  // namespace harbour

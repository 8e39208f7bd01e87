#pragma once
// The glowing path: of the level's route segments (objects tagged "Path", named Path1,
// Path2, ...) only the first is lit when the level starts.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class PathGlowOn : public engine::Component {
 public:
  static PathGlowOn* PathGlowScript;  // the one that started last
  std::vector<engine::Ref<engine::GameObject>> pathArray;

  void Start() override;
  void OnDestroyed() override;
};

}  // namespace harbour

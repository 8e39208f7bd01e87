#pragma once
// Picks the sky of a scene when it starts: the first of its skies, or the second or third
// when the shared `world` says so (choosing a transport level sets it: odd levels 1, even
// levels 2). A sky the list does not have falls back to the first.
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace harbour {

class skibokschange : public engine::Component {
 public:
  static int world;
  engine::SkyMaterial boxe;  // the sky put up
  std::vector<engine::SkyMaterial> themes;

  void Start() override;
};

}  // namespace harbour

#pragma once
// Three planes landing one after another, 20, 30 and 40 s after the level starts.
#include <vector>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class PlaneMove2Level : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Toys;

  void Start() override;
  void Land();

  // Lands plane number n (0 to 2): from its approach point back down to where it stands, 20,
  // 30 or 40 s after the call. The level 1 variant lands them the same way.
  static void LandPlane(engine::GameObject& plane, size_t n);
  static float LandingDelay(size_t n) { return 20 + 10 * float(n); }
};

}  // namespace harbour

#pragma once
// The cargo as stowed on the ship: hidden until the crane has finished loading, then the
// kind of the selected transport level is shown.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class GoodsController : public engine::Component {
 public:
  static GoodsController* Instance;
  engine::Ref<engine::GameObject> ShipContainers;
  engine::Ref<engine::GameObject> tractors;
  engine::Ref<engine::GameObject> lizards;
  engine::Ref<engine::GameObject> grooves;

  void OnCreated() override;
  void OnDestroyed() override;
  void ActiveGoods();

  // The ship's cargo object for a transport level (null above 10).
  engine::GameObject* CargoFor(int level) const;
};

}  // namespace harbour

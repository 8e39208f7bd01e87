#pragma once
// A star on the route: when the player's ship passes through its volume the visible star
// rises and shrinks away, then is switched off. Counting is the ship's business.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class staranim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ring;  // the star's visible object

  void OnTriggerEntered(engine::Collider& other) override;
  void destroyring();
};

}  // namespace harbour

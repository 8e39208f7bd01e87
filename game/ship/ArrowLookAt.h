#pragma once
// The guidance arrow: it points at the level's current goal, the object tagged "Target"
// (the first one still there, so when one goes, the next is taken), else at the
// destination it took when it started. With neither it stays as placed.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class ArrowLookAt : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MyDestination;  // the "Target" when it starts
  engine::Ref<engine::GameObject> lookatObj;      // what it points at

  void OnCreated() override;
  void Start() override;
  void Update() override;

  void LookTheArrow();
};

}  // namespace harbour

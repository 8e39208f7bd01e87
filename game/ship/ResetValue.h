#pragma once
// On the throttle lever: lifting the finger returns the lever to neutral, so the ship is
// driven only while the lever is held.
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace harbour {

class ResetValue : public engine::Component, public engine::PointerHandler {
 public:
  void OnPointerUp(const engine::PointerData&) override;
};

}  // namespace harbour

#pragma once
// A short line on the level screen that says why the ship will not go: aground in the
// shallows, at the edge of the harbour, or pressed against a quay; or why it will not park
// (too fast). It shows only while the
// player has the controls, and only once the ship has been held for a moment, so a brush
// along a pier does not flash it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace harbour {

class ShipStopNotice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // shown with the line
  engine::Ref<engine::Text> line;
  std::string shallowText;
  std::string borderAheadText;
  std::string borderBehindText;
  std::string blockedText;
  std::string slowDownText;
  float delay = 0.4f;  // seconds the ship must be held before the line shows

  // A pier whose volume holds the ship while it is too fast to park says so each physics
  // step; the line shows while that was said within the last moment.
  static void TooFastToPark(const engine::World& world);

  void Start() override;
  void Update() override;

  // The reason the ship is held right now, or empty.
  const std::string& Reason() const;

 private:
  void Show(const std::string& text);
  float heldFor_ = 0;
  const std::string* shown_ = nullptr;
};

}  // namespace harbour

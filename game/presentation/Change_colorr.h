#pragma once
// Makes a text blink: cyan 2 s after the start, then white and cyan in turn every second.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace harbour {

class Change_colorr : public engine::Component {
 public:
  engine::Ref<engine::Text> name;
  static constexpr engine::Color kCyan{0, 1, 1, 1};
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  void Start() override;
  void Blink();

 private:
  bool cyan_ = false;
};

}  // namespace harbour

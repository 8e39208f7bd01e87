#pragma once
// A ship on show pitching gently: two degrees bow up, two bow down, six seconds a cycle.
#include "engine/scene/Component.h"

namespace harbour {

class shipanim : public engine::Component {
 public:
  void Start() override { LeanFront(); }
  void LeanFront();
  void LeanBack();
};

}  // namespace harbour

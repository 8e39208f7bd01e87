#pragma once
// The mode page's two buttons: choose transport or passenger mode and open its level page.
#include "engine/scene/Component.h"

namespace harbour {

class ThemeSelection : public engine::Component {
 public:
  void TransPortClick();
  void PassengerClick();
};

}  // namespace harbour

#pragma once
// Every passenger of the level (objects tagged "Passenger", active at creation), shown or
// hidden all at once by the docking sequences.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class PassengersInOut : public engine::Component {
 public:
  static PassengersInOut* Instance;
  std::vector<engine::Ref<engine::GameObject>> Chars;

  void OnCreated() override;
  void OnDestroyed() override;

  void MensPresent(int StopNo);   // 0: every passenger active
  void MensAbsent(int StopNo);    // 0: every passenger's tweens stopped and hidden
  void BackFromShip(int StopNo);  // notification only
  void GoIntoShip(int stopNo);    // notification only
};

}  // namespace harbour

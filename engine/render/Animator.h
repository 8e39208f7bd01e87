#pragma once
// An object's animation parameters: integers by name, set by the game and read by whatever
// animates the object.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;  // 0 when never set

 private:
  std::map<std::string, int, std::less<>> integers_;
};

}  // namespace engine

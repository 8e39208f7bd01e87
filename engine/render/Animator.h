#pragma once
// Drives an object's animations from named parameters. Headless it only holds them; the
// renderer plays the controller's states from them.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  std::string controller;  // animation controller resource name

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;  // 0 when never set

 private:
  std::map<std::string, int, std::less<>> integers_;
};

}  // namespace engine

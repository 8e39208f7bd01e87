#pragma once
// Which of a vehicle's two parking sensors are inside a parking volume. The sensors are the
// vehicle's child objects of two given names ("ShipFront" / "ShipBack" on a ship); they are
// found once, when the volume starts, and then told apart by identity on every contact.
#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace harbour {

struct HullSensors {
  enum class Which { Other, Front, Back };

  const engine::GameObject* front = nullptr;
  const engine::GameObject* back = nullptr;

  // Looks the sensors up below `vehicle` (any depth).
  void Find(const engine::GameObject* vehicle, std::string_view frontName, std::string_view backName) {
    front = vehicle ? FindBelow(*vehicle, frontName) : nullptr;
    back = vehicle ? FindBelow(*vehicle, backName) : nullptr;
  }

  Which Of(const engine::Collider& collider) const {
    const engine::GameObject* o = &collider.gameObject();
    if (o == front) return Which::Front;
    if (o == back) return Which::Back;
    return Which::Other;
  }

 private:
  static const engine::GameObject* FindBelow(const engine::GameObject& o, std::string_view name) {
    for (const engine::GameObject* child : o.children()) {
      if (child->name == name) return child;
      if (const engine::GameObject* deeper = FindBelow(*child, name)) return deeper;
    }
    return nullptr;
  }
};

}  // namespace harbour

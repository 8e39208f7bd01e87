/*
 * Keeps integers by name for other code to read back; setting a name again simply replaces its
 * value.
 */
#include "engine/render/Animator.h"

#include "engine/data/Registry.h"

namespace engine {

void Animator::SetInteger(std::string_view name, int value) { integers_.insert_or_assign(std::string(name), value); }

int Animator::GetInteger(std::string_view name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

ENGINE_COMPONENT(Animator) {}

}  // namespace engine

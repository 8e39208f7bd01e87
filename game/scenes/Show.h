#pragma once
// Showing and hiding scene objects that the scene may not provide: an absent one is skipped.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace harbour {

inline void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

inline void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
  for (const auto& o : list) Show(o, shown);
}

}  // namespace harbour

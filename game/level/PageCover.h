#pragma once
// Clears the level's heads-up buttons away while one of its pages is up (pause, continue,
// complete, fail): a dimmed button showing through a page reads as one that still works.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class PageCover : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> pages;
  std::vector<engine::Ref<engine::GameObject>> hud;  // put away while any page shows

  void Update() override;

 private:
  bool covered_ = false;
};

}  // namespace harbour

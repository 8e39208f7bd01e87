#pragma once
// A page with one of ten ship facts and its picture; closing it goes back to the menu
// through the loading screen. The page is its own object, hidden when it starts.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace harbour {

class FactPage : public engine::Component {
 public:
  static FactPage* Instance;
  engine::Ref<engine::Text> FactText;
  std::vector<std::string> FactMsg = DefaultFacts();
  engine::Ref<engine::Image> FactImg;
  std::vector<std::string> FactImages;  // picture i goes with fact i
  int shownIndex = -1;                  // the fact on show, for tests and traces

  static std::vector<std::string> DefaultFacts();

  void Validate() const override;  // every picture named must be one the assets hold
  void OnCreated() override;
  void Start() override;
  void OnDestroyed() override;
  void ShowFactPage();
  void HideFactPage();
};

}  // namespace harbour

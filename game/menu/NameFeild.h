#pragma once
// The player's name in the menu: shown in two texts, edited in a text field (the on-screen
// keyboard where there is one). The edit button clears the field for a new name; a name
// typed and finished is kept under "DriverName", and an edit that ends empty (or only
// spaces) brings the stored name back, so an empty name is never written.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace harbour {

class NameFeild : public engine::Component {
 public:
  static NameFeild* myScript;

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> NameMain;
  std::string StringToEdit;
  engine::Ref<engine::TextField> keyboard;
  bool Is_KeyBoardShow = false;

  void Start() override;
  void Update() override;
  void OnGui(engine::GuiPass& pass) override;
  void OnDestroyed() override;

  void OnkeyButtons();

 private:
  bool editing_ = false;
};

}  // namespace harbour

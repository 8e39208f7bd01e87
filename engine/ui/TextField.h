#pragma once
// A box the player types a line of text into. A tap on it starts an edit: the field asks for
// text input (the window then opens the on-screen keyboard where the device has one), typed
// characters go in at the end, an erase takes off the last character, and the keyboard's
// done key, Return, or a press anywhere outside the field ends the edit. Only characters the
// interface's font draws are taken, and no more than characterLimit of them. Ending an edit
// runs onEndEdit with the text as the argument.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiCall.h"

namespace engine {

class TextField : public Component, public PointerHandler {
 public:
  TextField() = default;
  // Data only: a copy starts idle.
  TextField(const TextField& other)
      : Component(other), text(other.text), characterLimit(other.characterLimit), onEndEdit(other.onEndEdit) {}

  std::string text;        // UTF-8
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  std::vector<UiCall> onEndEdit;

  // Starts an edit with the text as it is.
  void Focus();
  // Ends the edit (as the done key would).
  void EndEdit();
  bool focused() const { return focused_; }
  // The last edit was ended; stays true until the next one starts.
  bool done() const { return done_; }
  // Sets the text, keeping to the characters and the limit the field takes.
  void SetText(const std::string& utf8);

  void OnPointerClick(const PointerData&) override { Focus(); }
  void Update() override;
  void OnDisabled() override;

 private:
  bool Takes(char32_t c) const;
  bool focused_ = false;
  bool done_ = false;
  long long focusedFrame_ = -1;
};

}  // namespace engine

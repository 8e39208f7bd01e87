/*
 * Runs one edit at a time on a text field. Focus marks the field and asks the input for text,
 * Update then applies each frame's text events and watches for presses elsewhere, and EndEdit
 * closes the edit and runs the calls. Being disabled drops the edit without those calls and
 * without setting done_.
 */
#include "engine/ui/TextField.h"

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Glyphs.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Codes below 32 are control characters, so a tab (9) or line feed (10) is left out.
bool TextField::Takes(char32_t c) const { return c >= 32 && UiFontDraws(c); }

void TextField::SetText(const std::string& utf8) {
  std::u32string kept;
  // Refused characters do not use up the limit, since it is compared with what was kept.
  for (char32_t c : DecodeUtf8Strict(utf8))
    if (Takes(c) && (characterLimit <= 0 || int(kept.size()) < characterLimit)) kept.push_back(c);
  text = EncodeUtf8(kept);
}

void TextField::Focus() {
  if (!isActiveAndEnabled()) return;
  focused_ = true;
  done_ = false;
  focusedFrame_ = world().time.frameCount;
  world().input.SetTextInputWanted(true);
}

void TextField::EndEdit() {
  if (!focused_) return;
  // The state changes before the calls run, so an EndEdit made from one of them returns at once,
  // and a Focus made there is not undone.
  focused_ = false;
  done_ = true;
  world().input.SetTextInputWanted(false);
  InvokeCalls(onEndEdit, OpArg(text), gameObject());
}

void TextField::Update() {
  if (!focused_) return;
  Input& input = world().input;
  std::u32string chars = DecodeUtf8Strict(text);
  bool finish = false;
  for (const TextEvent& e : input.textEvents()) {
    if (e.kind == TextEvent::Kind::Insert) {
      for (char32_t c : DecodeUtf8Strict(e.text))
        if (Takes(c) && (characterLimit <= 0 || int(chars.size()) < characterLimit)) chars.push_back(c);
    } else if (e.kind == TextEvent::Kind::Erase) {
      // Working on code points takes off a whole character, even one of several UTF-8 bytes.
      if (!chars.empty()) chars.pop_back();
    } else {
      finish = true;
    }
  }
  text = EncodeUtf8(chars);
  // A press outside the field (not the one that focused it) ends the edit too.
  if (const UiSystem* ui = world().GetSystem<UiSystem>(); ui && world().time.frameCount != focusedFrame_)
    for (const PointerEvent& p : input.pointerEvents()) {
      if (p.kind != PointerEvent::Kind::Press) continue;
      GameObject* hit = ui->HitTest(p.position);
      if (!hit || (hit != &gameObject() && !hit->IsChildOf(gameObject()))) finish = true;
    }
  // Ending waits until the frame's events are applied and text is stored, so the calls get the
  // final text.
  if (finish) EndEdit();
}

void TextField::OnDisabled() {
  if (!focused_) return;
  focused_ = false;
  world().input.SetTextInputWanted(false);
}

ENGINE_COMPONENT(TextField) {
  r.Field("text", &TextField::text);
  r.Field("characterLimit", &TextField::characterLimit);
  r.Field("onEndEdit", &TextField::onEndEdit);
  r.Op("Focus", &TextField::Focus);
  r.Op("EndEdit", &TextField::EndEdit);
}

}  // namespace engine

/*
 * Keeps the edited name in StringToEdit, which sits between the text field, the two texts and the
 * stored preference. OnGui copies the field into it while typing and settles the result once the
 * edit is done; Update draws from it. The editing_ flag links the passes, so finishing is handled
 * once per edit.
 */
#include "game/menu/NameFeild.h"

#include <cmath>

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/state/PrefKeys.h"

namespace harbour {

NameFeild* NameFeild::myScript = nullptr;

namespace {

// Strips spaces at both ends and keeps inner ones: "  Ann Lee " becomes "Ann Lee". A string of
// nothing but spaces gives an empty one.
std::string Trimmed(const std::string& s) {
  size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
  return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
}

}  // namespace

void NameFeild::Start() {
  myScript = this;
  StringToEdit = engine::PrefStore::GetString(keys::kDriverName);
  Is_KeyBoardShow = true;
  if (keyboard) keyboard->SetText(StringToEdit);
}

void NameFeild::OnDestroyed() {
  if (myScript == this) myScript = nullptr;
}

// Both texts show the name; while it is being typed a caret blinks after it.
void NameFeild::Update() {
  // The caret is on for the first half of each second: at 12.3 it shows, at 12.7 it does not.
  // Unscaled time keeps it blinking when game time is slowed or stopped.
  bool caret = keyboard && keyboard->focused() && std::fmod(time().unscaledTime, 1.0) < 0.5;
  if (Name) Name->text = StringToEdit + (caret ? "|" : "");
  if (NameMain) NameMain->text = StringToEdit;
}

void NameFeild::OnGui(engine::GuiPass& pass) {
  if (!keyboard || pass.kind() != engine::GuiPass::Kind::Layout) return;
  if (keyboard->focused()) {
    editing_ = true;
    StringToEdit = keyboard->text;
    return;
  }
  // Losing focus alone does not end the edit; editing_ stays set until the field reports done.
  if (!editing_ || !keyboard->done()) return;
  editing_ = false;
  std::string name = Trimmed(keyboard->text);
  if (name.empty()) {
    StringToEdit = engine::PrefStore::GetString(keys::kDriverName);
  } else {
    StringToEdit = name;
    engine::PrefStore::SetString(keys::kDriverName, name);
  }
  // Puts the trimmed or restored name back in the field, so it matches what the texts show.
  keyboard->SetText(StringToEdit);
}

void NameFeild::OnkeyButtons() {
  if (!keyboard) return;
  keyboard->Focus();
  keyboard->text.clear();
  StringToEdit.clear();
  if (Name) Name->text.clear();
}

ENGINE_COMPONENT(NameFeild) {
  r.Field("Name", &NameFeild::Name);
  r.Field("NameMain", &NameFeild::NameMain);
  r.Field("keyboard", &NameFeild::keyboard);
  r.Op("OnkeyButtons", &NameFeild::OnkeyButtons);
}

}  // namespace harbour

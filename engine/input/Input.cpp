/*
 * Turns the key, pointer and text events queued between frames into the state the getters read
 * during a frame. BeginFrame has to run once per frame, since it moves the queues across and ends
 * the previous frame's down and up marks. Key names become small integers when first met, and
 * those integers index the key state lists.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string Input::Normalize(std::string_view key) {
  std::string out(key);
  for (char& c : out) c = char(std::tolower((unsigned char)c));
  return out;
}

namespace {

// Key names in the order they were first met; a key's code is its place here.
std::vector<std::string>& KeyNames() {
  // Built on the first call, so Key constants in other files can be made during static
  // initialisation in whatever order.
  static std::vector<std::string> names;
  return names;
}

}  // namespace

Key::Key(std::string_view name) {
  std::string lower = Input::Normalize(name);
  auto& names = KeyNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == lower) {
      code_ = int(i);
      return;
    }
  names.push_back(std::move(lower));
  code_ = int(names.size()) - 1;
}

const std::string& Key::name() const { return KeyNames()[size_t(code_)]; }

void Input::Put(std::vector<bool>& set, int code, bool on) {
  if (size_t(code) >= set.size()) set.resize(size_t(code) + 1, false);
  set[size_t(code)] = on;
}

void Input::BeginFrame() {
  pointers_ = std::move(queuedPointers_);
  queuedPointers_.clear();
  text_ = std::move(queuedText_);
  queuedText_.clear();
  std::fill(down_.begin(), down_.end(), false);
  std::fill(up_.begin(), up_.end(), false);
  for (auto& [code, isDown] : queuedKeys_) {
    // Only changes count: a repeated down while held is ignored, while a down and an up in one
    // batch set both marks and leave the key not held.
    bool held = size_t(code) < keys_.size() && keys_[size_t(code)];
    if (isDown && !held) {
      Put(keys_, code, true);
      Put(down_, code, true);
    } else if (!isDown && held) {
      Put(keys_, code, false);
      Put(up_, code, true);
    }
  }
  queuedKeys_.clear();
  for (const auto& e : pointers_) {
    if (e.kind == PointerEvent::Kind::Release)
      held_.erase(e.finger);
    else
      held_[e.finger] = e.position;
  }
}

std::optional<Vec2> Input::PointerPosition(int finger) const {
  auto it = held_.find(finger);
  if (it == held_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine

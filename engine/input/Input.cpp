#include "engine/input/Input.h"

#include <cctype>

namespace engine {

std::string Input::Normalize(std::string_view key) {
  std::string out(key);
  for (char& c : out) c = char(std::tolower((unsigned char)c));
  return out;
}

void Input::QueueKey(std::string_view key, bool down) { queuedKeys_.emplace_back(Normalize(key), down); }

void Input::BeginFrame() {
  pointers_ = std::move(queuedPointers_);
  queuedPointers_.clear();
  text_ = std::move(queuedText_);
  queuedText_.clear();
  down_.clear();
  up_.clear();
  for (auto& [key, isDown] : queuedKeys_) {
    if (isDown) {
      if (keys_.insert(key).second) down_.insert(key);
    } else if (keys_.erase(key)) {
      up_.insert(key);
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

bool Input::GetKey(std::string_view key) const { return keys_.count(Normalize(key)) > 0; }
bool Input::GetKeyDown(std::string_view key) const { return down_.count(Normalize(key)) > 0; }
bool Input::GetKeyUp(std::string_view key) const { return up_.count(Normalize(key)) > 0; }

std::optional<Vec2> Input::PointerPosition(int finger) const {
  auto it = held_.find(finger);
  if (it == held_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine

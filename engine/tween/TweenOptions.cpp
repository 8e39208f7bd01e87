/*
 * Turns ease and loop names into their enums and back, for scene data and for options written in
 * code. The codecs throw on a bad name, while TweenEase logs it and carries on.
 */
#include "engine/tween/TweenOptions.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::optional<LoopType> ParseLoopType(std::string_view name) {
  if (name == "none") return LoopType::None;
  if (name == "loop") return LoopType::Loop;
  if (name == "pingPong") return LoopType::PingPong;
  return std::nullopt;
}

// The default is set first, so the unknown case only has to log. The name is copied because a
// string_view need not end in a null, which %s requires.
TweenEase::TweenEase(std::string_view name) : type(kDefault) {
  if (auto parsed = ParseEase(name)) {
    type = *parsed;
    return;
  }
  const std::string shown(name);
  LOG_WARN("tween", "unknown ease \"%s\", using %s", shown.c_str(), std::string(EaseName(kDefault)).c_str());
}

// The type is checked before get, so a number gives this FieldError too, and v is untouched on
// failure.
void Codec<EaseType>::Read(const json& j, EaseType& v, ReadContext&) {
  std::optional<EaseType> e = j.is_string() ? ParseEase(j.get<std::string>()) : std::nullopt;
  if (!e) throw FieldError("expected an ease name such as \"linear\" or \"easeInOutSine\", got " + JsonKind(j));
  v = *e;
}

void Codec<LoopType>::Read(const json& j, LoopType& v, ReadContext&) {
  std::optional<LoopType> l = j.is_string() ? ParseLoopType(j.get<std::string>()) : std::nullopt;
  if (!l) throw FieldError("expected \"none\", \"loop\" or \"pingPong\", got " + JsonKind(j));
  v = *l;
}

json Codec<LoopType>::Write(LoopType v) {
  return v == LoopType::Loop ? "loop" : v == LoopType::PingPong ? "pingPong" : "none";
}

}  // namespace engine

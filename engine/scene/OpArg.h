#pragma once
// The optional argument of an operation called by name (a message, a button, a tween's
// per-frame value).
#include <string>
#include <variant>

namespace engine {
using OpArg = std::variant<std::monostate, float, int, bool, std::string>;
}

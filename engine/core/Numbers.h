#pragma once
// Reading numbers from text the same way with every C++ library the game is built with (the
// browser toolchain's has no from_chars for floating point).
#include <string_view>

namespace engine {

// A plain finite decimal number ("12", "-0.5", "1e-3"): no "inf", "nan", hex, '+' sign or
// surrounding blanks. False, leaving `out` unspecified, for anything else.
bool ParseFiniteDouble(std::string_view text, double& out);

}  // namespace engine

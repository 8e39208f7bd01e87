#pragma once
// The compact layout of scene and prefab files: two-space indents, keys in the order they
// were written, a list or object on one line when it fits in 120 columns and holds at most
// two levels below it, scene objects with children always broken over lines, and every
// fractional number as the shortest text that reads back to the same 32-bit float.
// Formatting is stable: formatting formatted text changes nothing.
#include <stdexcept>
#include <string>

namespace scenefmt {

constexpr int kLineWidth = 120;

struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The formatted text of a JSON document (ending in a newline). Throws FormatError when
// the text is not JSON.
std::string FormatSceneText(const std::string& text);

// The shortest decimal text of `value` that, read as a double and narrowed to a float,
// gives float(value) again; always has a '.' or an exponent, so it stays a fraction.
std::string ShortestFloat(double value);

}  // namespace scenefmt

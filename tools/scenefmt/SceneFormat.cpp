/*
 * Parses JSON and writes it back in one fixed layout. FormatSceneText hands the parsed tree to
 * Write, which recurses: a value that is shallow and short enough goes through Inline, and the
 * rest is broken over lines with its members written the same way. Numbers with a fraction go
 * through ShortestFloat on both routes. The ordered JSON type keeps object keys in file order.
 */
#include "tools/scenefmt/SceneFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace scenefmt {
namespace {

using ojson = nlohmann::ordered_json;

// How many container levels a value holds: 0 for a scalar, 1 for [1, 2, 3].
int Depth(const ojson& j) {
  if (!j.is_structured()) return 0;
  int deepest = 0;
  for (const auto& v : j) deepest = std::max(deepest, Depth(v));
  return deepest + 1;
}

bool ReadsBackAs(const char* text, float f) { return float(std::strtod(text, nullptr)) == f; }

std::string Scalar(const ojson& j) {
  // Only numbers parsed as floating point are rewritten; an integer such as 5 keeps its form and
  // gains no ".0".
  if (j.is_number_float()) return ShortestFloat(j.get<double>());
  return j.dump(-1, ' ', false, ojson::error_handler_t::strict);
}

std::string Inline(const ojson& j) {
  if (!j.is_structured()) return Scalar(j);
  std::string out(1, j.is_array() ? '[' : '{');
  bool first = true;
  if (j.is_array()) {
    for (const auto& v : j) {
      if (!first) out += ", ";
      first = false;
      out += Inline(v);
    }
  } else {
    for (const auto& [key, v] : j.items()) {
      if (!first) out += ", ";
      first = false;
      out += ojson(key).dump() + ": " + Inline(v);
    }
  }
  out += j.is_array() ? ']' : '}';
  return out;
}

// A scene object with children reads best as a tree, even when it is small.
bool HasChildren(const ojson& j) {
  return j.is_object() && j.contains("children") && j["children"].is_array() && !j["children"].empty();
}

// `used` is the number of columns already taken on the line where the value starts, and
// trailingComma reserves one more. At used = 20, a 100-character list fits in 120 columns as the
// last member but is broken if a comma follows.
void Write(const ojson& j, int indent, int used, bool trailingComma, std::string& out) {
  if (!j.is_structured() || j.empty()) {
    out += j.is_structured() ? (j.is_array() ? "[]" : "{}") : Scalar(j);
    return;
  }
  // The cheap shape tests come first, so a deep tree is not rendered to text at every level just
  // to be measured.
  if (Depth(j) <= 3 && !HasChildren(j)) {
    std::string one = Inline(j);
    if (used + int(one.size()) + (trailingComma ? 1 : 0) <= kLineWidth) {
      out += one;
      return;
    }
  }
  std::string pad(indent + 2, ' ');
  out += j.is_array() ? "[\n" : "{\n";
  size_t i = 0, n = j.size();
  if (j.is_array()) {
    for (const auto& v : j) {
      out += pad;
      Write(v, indent + 2, indent + 2, i + 1 < n, out);
      out += ++i < n ? ",\n" : "\n";
    }
  } else {
    for (const auto& [key, v] : j.items()) {
      std::string head = ojson(key).dump() + ": ";
      out += pad + head;
      // The key shares the line with its value, so its length counts towards `used`, though not
      // towards the indent of nested lines.
      Write(v, indent + 2, indent + 2 + int(head.size()), i + 1 < n, out);
      out += ++i < n ? ",\n" : "\n";
    }
  }
  out += std::string(indent, ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

std::string ShortestFloat(double value) {
  float f = float(value);
  // A value such as 1e39 is a valid double but becomes infinite as a float, and JSON cannot
  // express that.
  if (!std::isfinite(f)) throw FormatError("the number " + std::to_string(value) + " does not fit a float");
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  *end = '\0';
  // The engine reads numbers as doubles and narrows them; in the rare case where that double
  // rounding lands elsewhere, spend digits until it does not.
  for (int precision = 1; !ReadsBackAs(buf, f) && precision <= 17; ++precision) {
    end = std::to_chars(buf, buf + sizeof buf, double(f), std::chars_format::general, precision).ptr;
    *end = '\0';
  }
  std::string s(buf, end);
  // Without this, 5.0 would come out as "5" and be parsed as an integer next time.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string FormatSceneText(const std::string& text) {
  ojson doc;
  try {
    doc = ojson::parse(text);
  } catch (const ojson::exception& e) {  // also numbers beyond a double (1e400)
    std::string what = e.what();
    // Cuts the library's bracketed prefix and keeps the readable part of the message.
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    throw FormatError("malformed JSON: " + what);
  }
  std::string out;
  // Outside the try block: a FormatError from ShortestFloat passes to the caller with its own
  // message.
  Write(doc, 0, 0, false, out);
  out += '\n';
  return out;
}

}  // namespace scenefmt

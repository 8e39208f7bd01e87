/*
 * Holds one table of 32 layer names, built on first use and shared by all the functions here. An
 * empty entry means an unnamed layer, and numbers outside 0..31 are ignored or give an empty name.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <charconv>

namespace engine::layers {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void SetName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

std::optional<int> Find(std::string_view name) {
  // Names win over numbers: if layer 3 is named "5", then "5" finds 3.
  for (int i = 0; i < 32; ++i)
    if (!Names()[i].empty() && Names()[i] == name) return i;
  int n = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole text must be a number, so "7a" is refused, as is "32".
  if (ec == std::errc() && end == name.data() + name.size() && n >= 0 && n < 32) return n;
  return std::nullopt;
}

const std::string& Name(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < 32 ? Names()[layer] : empty;
}

void ResetNames() {
  for (auto& n : Names()) n.clear();
  Names()[0] = "Default";
}

}  // namespace engine::layers

#pragma once
// Layers are numbered 0..31; scenes may name them in the build's layer table.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  unsigned value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static LayerMask Everything() { return {0xffffffffu}; }
  static LayerMask Of(int layer) { return {1u << layer}; }
};

namespace layers {
void SetName(int layer, std::string name);
std::optional<int> Find(std::string_view name);  // a name or a number "0".."31"
const std::string& Name(int layer);
void ResetNames();  // only "Default" (0) named
}  // namespace layers

}  // namespace engine

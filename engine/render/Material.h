#pragma once
// How a renderer paints its surface: a tint, a texture, per-texture offsets (scrolling
// water, conveyor belts) and named numbers the surface reads (e.g. "_Progress"). In scene
// data:
//   {"color": "#ffcc00", "texture": "Deck", "offsets": {"_MainTex": [0, 0.5]}, "floats": {"_Progress": 0}}
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/data/Codec.h"

namespace engine {

struct Material {
  Color color{1, 1, 1, 1};
  std::string texture;  // texture resource name; empty for a plain colour
  std::map<std::string, Vec2, std::less<>> textureOffsets;
  std::map<std::string, float, std::less<>> floats;

  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;  // (0, 0) when never set
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when never set
  bool HasFloat(std::string_view property) const;
};

template <>
struct Codec<Material> {
  static void Read(const json& j, Material& v, ReadContext& ctx);
  static json Write(const Material& v);
};

}  // namespace engine

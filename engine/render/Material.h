#pragma once
// How a renderer paints its surface: a tint, a drawn pattern, and named numbers and texture
// offsets that something reads. In scene data:
//
//   {"color": "#ffcc00", "pattern": "planks", "floats": {"_Foam": 1}, "offsets": {"_MainTex": [0, 0.5]}}
//
// Every property name is registered by what reads it (the renderer registers "_Water",
// "_Foam" and "_Glow"); a scene naming any other stops loading with the file, the object and
// the field, so a typo never loads as a number nothing looks at.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Codec.h"

namespace engine {

class MaterialProperty {
 public:
  // The property of that name, made on first registration; the same name gives the same one.
  static MaterialProperty Register(std::string_view name);
  static std::optional<MaterialProperty> Find(std::string_view name);
  // Every registered name, for messages: "\"_Foam\", \"_Glow\" or \"_Water\"".
  static std::string KnownNames();

  const std::string& name() const;
  bool operator==(const MaterialProperty&) const = default;

 private:
  explicit MaterialProperty(int id) : id_(id) {}
  int id_;
};

// Patterns the renderer draws across a shape's surface.
enum class SurfacePattern { None, Stripes, Checker, Planks };
template <>
struct EnumNames<SurfacePattern> {
  static constexpr std::pair<SurfacePattern, std::string_view> kNames[] = {{SurfacePattern::None, "none"},
                                                                           {SurfacePattern::Stripes, "stripes"},
                                                                           {SurfacePattern::Checker, "checker"},
                                                                           {SurfacePattern::Planks, "planks"}};
};

struct Material {
  Color color{1, 1, 1, 1};
  SurfacePattern pattern = SurfacePattern::None;
  std::vector<std::pair<MaterialProperty, Vec2>> textureOffsets;
  std::vector<std::pair<MaterialProperty, float>> floats;

  void SetTextureOffset(MaterialProperty property, Vec2 offset);
  Vec2 GetTextureOffset(MaterialProperty property) const;  // (0, 0) when never set
  void SetFloat(MaterialProperty property, float value);
  float GetFloat(MaterialProperty property) const;  // 0 when never set
  bool HasFloat(MaterialProperty property) const;
};

template <>
struct Codec<Material> {
  static void Read(const json& j, Material& v, ReadContext& ctx);
  static json Write(const Material& v);
};

}  // namespace engine

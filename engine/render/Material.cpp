#include "engine/render/Material.h"

namespace engine {

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  textureOffsets.insert_or_assign(std::string(property), offset);
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  auto it = textureOffsets.find(property);
  return it == textureOffsets.end() ? Vec2(0) : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  floats.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats.find(property);
  return it == floats.end() ? 0 : it->second;
}

bool Material::HasFloat(std::string_view property) const { return floats.find(property) != floats.end(); }

void Codec<Material>::Read(const json& j, Material& v, ReadContext& ctx) {
  if (!j.is_object()) throw FieldError("expected a material {\"color\": ..., \"texture\": ...}, got " + JsonKind(j));
  for (auto& [key, value] : j.items()) {
    try {
      if (key == "color") {
        Codec<Color>::Read(value, v.color, ctx);
      } else if (key == "texture") {
        Codec<std::string>::Read(value, v.texture, ctx);
      } else if (key == "offsets" || key == "floats") {
        if (!value.is_object()) throw FieldError("expected {\"name\": value, ...}, got " + JsonKind(value));
        for (auto& [name, entry] : value.items()) {
          if (key == "offsets")
            Codec<Vec2>::Read(entry, v.textureOffsets[name], ctx);
          else
            Codec<float>::Read(entry, v.floats[name], ctx);
        }
      } else {
        throw FieldError("unknown key (color, texture, offsets, floats)");
      }
    } catch (const FieldError& e) {
      throw FieldError(key + ": " + e.what());
    }
  }
}

json Codec<Material>::Write(const Material& v) {
  json out = {{"color", Codec<Color>::Write(v.color)}, {"texture", v.texture}};
  json offsets = json::object(), floats = json::object();
  for (auto& [name, o] : v.textureOffsets) offsets[name] = Codec<Vec2>::Write(o);
  for (auto& [name, f] : v.floats) floats[name] = f;
  out["offsets"] = offsets;
  out["floats"] = floats;
  return out;
}

}  // namespace engine

/*
 * Stores a material's named numbers and offsets and converts materials to and from JSON. Property
 * names live in one process-wide list and a MaterialProperty is just an index into it, so entries
 * are added but never removed or reordered. Reading scene data only looks names up, so whatever
 * uses a property must have registered it before the scene is read.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Names in registration order; a property is its index. Kept apart so the names stay put
// while the list grows.
std::vector<std::unique_ptr<std::string>>& Names() {
  // Built on the first call, so a Register that runs during static initialisation already finds
  // the list ready.
  static std::vector<std::unique_ptr<std::string>> names;
  return names;
}

// The pointer leads into the vector, so it holds only until the next entry is added.
template <class V>
V* Slot(std::vector<std::pair<MaterialProperty, V>>& list, MaterialProperty p) {
  for (auto& [property, value] : list)
    if (property == p) return &value;
  return nullptr;
}

template <class V>
const V* Slot(const std::vector<std::pair<MaterialProperty, V>>& list, MaterialProperty p) {
  for (const auto& [property, value] : list)
    if (property == p) return &value;
  return nullptr;
}

// Replacing in place keeps one entry per property, which lets Slot stop at the first match.
template <class V>
void Put(std::vector<std::pair<MaterialProperty, V>>& list, MaterialProperty p, V value) {
  if (V* slot = Slot(list, p))
    *slot = value;
  else
    list.emplace_back(p, value);
}

}  // namespace

MaterialProperty MaterialProperty::Register(std::string_view name) {
  if (auto found = Find(name)) return *found;
  Names().push_back(std::make_unique<std::string>(name));
  // The new name is already in the list, so its index is the size less one: the first name gets 0.
  return MaterialProperty(int(Names().size()) - 1);
}

std::optional<MaterialProperty> MaterialProperty::Find(std::string_view name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (*names[i] == name) return MaterialProperty(int(i));
  return std::nullopt;
}

// Sorts a copy, because the order of the real list is what gives the ids their meaning. Two names
// are joined as "A" or "B", with no comma.
std::string MaterialProperty::KnownNames() {
  std::vector<std::string> sorted;
  for (auto& n : Names()) sorted.push_back("\"" + *n + "\"");
  std::sort(sorted.begin(), sorted.end());
  std::string out;
  for (size_t i = 0; i < sorted.size(); ++i) out += (i == 0 ? "" : i + 1 == sorted.size() ? " or " : ", ") + sorted[i];
  return out.empty() ? "none" : out;
}

// The index needs no check: outside code gets its first properties from Register or Find, which
// give out valid ones only.
const std::string& MaterialProperty::name() const { return *Names()[size_t(id_)]; }

void Material::SetTextureOffset(MaterialProperty property, Vec2 offset) { Put(textureOffsets, property, offset); }

Vec2 Material::GetTextureOffset(MaterialProperty property) const {
  const Vec2* v = Slot(textureOffsets, property);
  return v ? *v : Vec2(0);
}

void Material::SetFloat(MaterialProperty property, float value) { Put(floats, property, value); }

float Material::GetFloat(MaterialProperty property) const {
  const float* v = Slot(floats, property);
  return v ? *v : 0;
}

// Tells a float set to 0 from one never set, which GetFloat cannot.
bool Material::HasFloat(MaterialProperty property) const { return Slot(floats, property) != nullptr; }

// Keys missing from the JSON leave v's fields as they were. Values are stored as they are read, so
// a throw can leave v partly updated.
void Codec<Material>::Read(const json& j, Material& v, ReadContext& ctx) {
  if (!j.is_object()) throw FieldError("expected a material {\"color\": ..., \"pattern\": ...}, got " + JsonKind(j));
  for (auto& [key, value] : j.items()) {
    try {
      if (key == "color") {
        Codec<Color>::Read(value, v.color, ctx);
      } else if (key == "pattern") {
        Codec<SurfacePattern>::Read(value, v.pattern, ctx);
      } else if (key == "offsets" || key == "floats") {
        if (!value.is_object()) throw FieldError("expected {\"name\": value, ...}, got " + JsonKind(value));
        for (auto& [name, entry] : value.items()) {
          std::optional<MaterialProperty> property = MaterialProperty::Find(name);
          if (!property)
            throw FieldError("\"" + name + "\" is no property anything reads (" + MaterialProperty::KnownNames() + ")");
          try {
            if (key == "offsets") {
              Vec2 offset;
              Codec<Vec2>::Read(entry, offset, ctx);
              v.SetTextureOffset(*property, offset);
            } else {
              float number = 0;
              Codec<float>::Read(entry, number, ctx);
              v.SetFloat(*property, number);
            }
          } catch (const FieldError& e) {
            // Each level puts its own key in front, so a bad number ends up reported as "floats:
            // _Foam: ...".
            throw FieldError(name + ": " + e.what());
          }
        }
      } else {
        throw FieldError("unknown key (color, pattern, offsets, floats)");
      }
    } catch (const FieldError& e) {
      throw FieldError(key + ": " + e.what());
    }
  }
}

json Codec<Material>::Write(const Material& v) {
  json out = {{"color", Codec<Color>::Write(v.color)}, {"pattern", Codec<SurfacePattern>::Write(v.pattern)}};
  // Both start as objects, so a material without entries writes {} and not null, which Read would
  // refuse.
  json offsets = json::object(), floats = json::object();
  for (auto& [property, o] : v.textureOffsets) offsets[property.name()] = Codec<Vec2>::Write(o);
  for (auto& [property, f] : v.floats) floats[property.name()] = f;
  out["offsets"] = offsets;
  out["floats"] = floats;
  return out;
}

}  // namespace engine

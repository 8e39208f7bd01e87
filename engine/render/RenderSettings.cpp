/*
 * Holds the current sky and converts skies to and from JSON. Read assigns key by key, so an error
 * leaves the keys before it already changed. Write puts out all three keys, so reading its result
 * back replaces the whole sky.
 */
#include "engine/render/RenderSettings.h"

#include "engine/data/Registry.h"

namespace engine {

SkyMaterial RenderSettings::skybox;

void Codec<SkyMaterial>::Read(const json& j, SkyMaterial& v, ReadContext& ctx) {
  if (!j.is_object())
    throw FieldError("expected a sky {\"name\": ..., \"top\": ..., \"bottom\": ...}, got " + JsonKind(j));
  for (auto& [key, value] : j.items()) {
    if (key == "name")
      Codec<std::string>::Read(value, v.name, ctx);
    else if (key == "top")
      Codec<Color>::Read(value, v.top, ctx);
    else if (key == "bottom")
      Codec<Color>::Read(value, v.bottom, ctx);
    else
      throw FieldError("unknown sky key \"" + key + "\" (name, top, bottom)");
  }
}

json Codec<SkyMaterial>::Write(const SkyMaterial& v) {
  return {{"name", v.name}, {"top", Codec<Color>::Write(v.top)}, {"bottom", Codec<Color>::Write(v.bottom)}};
}

ENGINE_STATICS(RenderSettings) { r.Static("skybox", &RenderSettings::skybox); }

}  // namespace engine

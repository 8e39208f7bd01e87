#pragma once
// Scene-wide look settings the game may change while running (the sky of a night level).
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Codec.h"

namespace engine {

// A gradient sky: a name for the renderer's own variants, and the colours at the top and
// at the horizon.
struct SkyMaterial {
  std::string name = "Default";
  Color top{0.35f, 0.55f, 0.85f, 1};
  Color bottom{0.8f, 0.88f, 0.95f, 1};
};

struct RenderSettings {
  static SkyMaterial skybox;  // the sky drawn now
};

// {"name": "Dusk", "top": "#203060", "bottom": "#e09050"}; missing keys keep their value.
template <>
struct Codec<SkyMaterial> {
  static void Read(const json& j, SkyMaterial& v, ReadContext& ctx);
  static json Write(const SkyMaterial& v);
};

}  // namespace engine

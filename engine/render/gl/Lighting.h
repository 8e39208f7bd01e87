#pragma once
// The light of the scene, derived from the sky so a night sky darkens the sun with it: a
// warm sun from above, in front and to the left, a hemisphere of sky and ground light, and
// fog that thickens toward the camera's far plane into the horizon colour.
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine {

struct Lighting {
  Vec3 toSun{0};  // unit vector toward the sun
  Vec3 sunColor{0};
  Vec3 skyTop{0}, horizon{0}, ground{0};
  float fogDensity = 0;  // per world unit

  static Lighting From(const SkyMaterial& sky, float farClip) {
    Lighting l;
    l.toSun = glm::normalize(Vec3(-0.6f, 0.72f, -0.42f));
    l.skyTop = Vec3(sky.top);
    l.horizon = Vec3(sky.bottom);
    float daylight = Clamp01(0.25f + glm::dot(l.skyTop + l.horizon, Vec3(0.2126f, 0.7152f, 0.0722f)) * 0.6f);
    l.sunColor = Vec3(1.0f, 0.93f, 0.8f) * daylight;
    l.ground = glm::mix(Vec3(0.32f, 0.28f, 0.22f), l.horizon, 0.35f) * daylight;
    l.fogDensity = 2.0f / std::max(1.0f, 0.85f * farClip);
    return l;
  }
};

}  // namespace engine

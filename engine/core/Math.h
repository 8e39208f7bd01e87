#pragma once
// Vector types and the small numeric helpers game code leans on.
//
// World axes: +X right, +Y up, +Z forward. A positive angle about +Y turns +Z towards +X,
// i.e. clockwise seen from above. Euler angles are degrees, applied Z first, then X, then Y
// (rotation = Ry * Rx * Rz), and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

// Difference b - a reduced to (-180, 180], so angles interpolate the shorter way.
inline float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float Repeat360(float degrees) {
  if (degrees >= 0 && degrees < 360.0f) return degrees == 0 ? 0.0f : degrees;  // as fmod leaves it
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r == 0 ? 0.0f : r;  // never -0
}

Quat AngleAxis(float degrees, const Vec3& axis);
Quat EulerToQuat(const Vec3& degrees);
Vec3 QuatToEuler(const Quat& q);  // each component in [0, 360)

}  // namespace engine

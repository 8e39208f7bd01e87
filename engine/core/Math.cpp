#include "engine/core/Math.h"

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

namespace {

// AngleAxis about one of the world's axes (which need no normalising), term for term.
Quat AboutAxis(float degrees, const Vec3& axis) {
  const float half = glm::radians(degrees) * 0.5f;
  return Quat(std::cos(half), axis * std::sin(half));
}

}  // namespace

Quat EulerToQuat(const Vec3& degrees) {
  // A turn of zero is the identity; leaving it out changes at most the sign of a zero.
  Quat q = AboutAxis(degrees.y, kUp);
  if (degrees.x != 0) q = q * AboutAxis(degrees.x, kRight);
  if (degrees.z != 0) q = q * AboutAxis(degrees.z, kForward);
  return q;
}

Vec3 QuatToEuler(const Quat& q) {
  // For M = Ry * Rx * Rz: M[1][2] = -sin x, M[0][2] = sin y cos x, M[2][2] = cos y cos x,
  // M[1][0] = cos x sin z, M[1][1] = cos x cos z (row, column). glm stores m[column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll and yaw are the same axis, put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Repeat360(glm::degrees(x)), Repeat360(glm::degrees(y)), Repeat360(glm::degrees(z))};
}

}  // namespace engine

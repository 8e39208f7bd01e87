#pragma once
// What one camera sees this frame: its place, view and projection matrices and frustum.
// The world is left-handed (+X right, +Y up, +Z forward), and so is the camera's eye space,
// so the projection keeps +X on the right of the screen with no mirroring.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Layers.h"

namespace engine {

class Camera;
struct Screen;

struct CameraView {
  Vec3 position{0};
  Vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  Mat4 view{1}, projection{1}, viewProjection{1};
  float fieldOfView = 60, nearClip = 0.3f, farClip = 1000, aspect = 16.0f / 9.0f;
  LayerMask cullingMask = LayerMask::Everything();
  const Camera* camera = nullptr;  // null for the default view
  std::array<Vec4, 6> planes{};    // frustum planes, normals pointing inside

  static CameraView Make(const Vec3& position, const Quat& rotation, float fovDegrees, float nearClip, float farClip,
                         float aspect);
  static CameraView From(const Camera& camera, const Screen& screen);
  // Used when no camera is on: a little above and behind the origin, looking at it.
  static CameraView Default(const Screen& screen);

  // Normalised device coordinates (x right, y up, z -1 near .. 1 far) of a world point.
  Vec3 Project(const Vec3& world) const;
  bool SphereVisible(const Vec3& centre, float radius) const;
  float CullDistance(int layer) const;  // the camera's per-layer distance, else farClip
};

}  // namespace engine

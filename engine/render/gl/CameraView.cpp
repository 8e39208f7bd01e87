/*
 * Works out a camera's axes, matrices and clip planes once, in Make, through which From and
 * Default also go. The queries only read those stored results, so a camera that moves needs a new
 * view.
 */
#include "engine/render/gl/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

CameraView CameraView::Make(const Vec3& position, const Quat& rotation, float fovDegrees, float nearClip, float farClip,
                            float aspect) {
  CameraView v;
  v.position = position;
  v.forward = rotation * kForward;
  v.right = rotation * kRight;
  v.up = rotation * kUp;
  v.fieldOfView = fovDegrees;
  // These lower limits keep the projection from dividing by zero when the clip distances meet or
  // the aspect is zero.
  v.nearClip = std::max(nearClip, 1e-3f);
  v.farClip = std::max(farClip, v.nearClip + 1e-3f);
  v.aspect = std::max(aspect, 1e-3f);
  // Eye space is the camera's own axes: x right, y up, z forward.
  Mat4 cameraToWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  v.view = glm::inverse(cameraToWorld);
  v.projection =
      glm::perspectiveLH_NO(glm::radians(std::clamp(fovDegrees, 1.0f, 179.0f)), v.aspect, v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  // Rows of the combined matrix give the six clip planes.
  Mat4 m = glm::transpose(v.viewProjection);
  // A visible point has x between -w and w, so w + x and w - x are both at least zero; y and z
  // follow likewise.
  v.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // With unit normals the plane equation gives a world distance, which SphereVisible compares with
  // the radius.
  for (Vec4& p : v.planes) p /= glm::length(Vec3(p));
  return v;
}

CameraView CameraView::From(const Camera& camera, const Screen& screen) {
  const Transform& t = camera.gameObject().transform;
  CameraView v = Make(t.position(), t.rotation(), camera.fieldOfView, camera.nearClip, camera.farClip,
                      float(std::max(1, screen.width)) / float(std::max(1, screen.height)));
  v.cullingMask = camera.cullingMask;
  v.camera = &camera;
  return v;
}

CameraView CameraView::Default(const Screen& screen) {
  return Make({0, 6, -14}, EulerToQuat({15, 0, 0}), 60, 0.3f, 1000,
              float(std::max(1, screen.width)) / float(std::max(1, screen.height)));
}

Vec3 CameraView::Project(const Vec3& world) const {
  Vec4 clip = viewProjection * Vec4(world, 1);
  return Vec3(clip) / (std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f);
}

// May accept a sphere just outside a frustum corner, but doesn't reject one that reaches inside.
bool CameraView::SphereVisible(const Vec3& centre, float radius) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

float CameraView::CullDistance(int layer) const { return camera ? camera->CullDistance(layer) : farClip; }

}  // namespace engine

#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived from the parent chain and cached; changing a local value marks the object and
// everything below it for recomputation, and tells the watched ones among them (physics
// watches what it simulates) and bumps their change stamps. Below a transform that is
// already marked everything is marked too, so a second move before anything reads the
// world pose visits only the watched part of the subtree.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Told when a watched transform's world pose may have changed (it, a parent or a scale
// moved), so a system keeping copies of poses (physics) touches only what moved.
class TransformWatcher {
 public:
  virtual void TransformMoved() = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  void SetLocalScale(const Vec3& s);

  Vec3 position() const { return Vec3(localToWorld()[3]); }
  Quat rotation() const {
    localToWorld();
    return worldRotation_;
  }
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  Vec3 lossyScale() const {
    localToWorld();
    return worldScale_;
  }
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(const Vec3& world, const Quat& worldRotation);  // one move, not two

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Inline: most calls find the world pose computed already.
  const Mat4& localToWorld() const {
    if (dirty_) ComputeWorld();
    return world_;
  }
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  // Moves by a world-space offset; rotates by Euler degrees about the object's own axes.
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

  // Hierarchy, through the owning scene object.
  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;  // child by name, "a/b" for deeper ones
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // Of a watched transform: increases whenever its world transform may have changed.
  std::uint64_t changeStamp() const { return stamp_; }

  // One watcher at a time; it hears of every change the stamp counts.
  void SetWatcher(TransformWatcher* watcher);
  TransformWatcher* watcher() const { return watcher_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void ComputeWorld() const;  // world_ and what is kept with it, from the parent's
  // worldToLocal, kept in a slot another transform may take at the next call: to be read
  // at once, not held.
  const Mat4& InverseOfWorld() const;
  // Adds `delta` to the watched count of `from` and every ancestor of it.
  static void CountWatched(GameObject* from, int delta);

  GameObject* owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};  // kept with world_
  mutable Vec3 worldScale_{1};
  mutable bool dirty_ = true;
  mutable std::uint64_t worldVersion_ = 0;  // new for every world_ computed, across all transforms
  std::uint64_t stamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t watched_ = 0;  // watched transforms here and below
};

}  // namespace engine

#include "engine/scene/Transform.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::uint64_t gStamp = 0;
std::uint64_t gWorldVersion = 0;

// Inverses of world matrices asked for, each in a slot picked by its transform (two sharing a
// slot take turns): children placed one after another in world space (the wheels of a car)
// all ask for their parent's, and a parent that stands still (a moving body's own parent) is
// inverted once rather than every time a child moves.
struct KeptInverse {
  std::uint64_t version = 0;
  Mat4 inverse{1};
};
std::array<KeptInverse, 256> gKeptInverses;
}  // namespace

void Transform::MarkDirty() {
  // Below a marked transform everything is marked already (reading a world pose reads the
  // parent's first); only watched ones still need to hear of a second move, every time, so
  // a watcher comparing stamps never misses one.
  if (dirty_ && watched_ == 0) return;
  dirty_ = true;
  stamp_ = ++gStamp;
  if (watcher_) watcher_->TransformMoved();
  for (GameObject* child : owner_->children()) child->transform.MarkDirty();
}

void Transform::SetWatcher(TransformWatcher* watcher) {
  // Only going from no watcher to one, or back, changes the counts; swapping one watcher for
  // another leaves them alone.
  if ((watcher_ != nullptr) != (watcher != nullptr)) CountWatched(owner_, watcher ? 1 : -1);
  watcher_ = watcher;
}

void Transform::CountWatched(GameObject* from, int delta) {
  if (delta == 0) return;
  // Includes the starting object, so a zero count means nothing in that subtree is watched and
  // MarkDirty may stop there.
  for (GameObject* o = from; o; o = o->parent())
    o->transform.watched_ = std::uint32_t(int(o->transform.watched_) + delta);
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::ComputeWorld() const {
  // Translation, rotation and scale in one go: the rotation's columns, scaled.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Mat4 local(Vec4(r[0] * localScale_.x, 0), Vec4(r[1] * localScale_.y, 0), Vec4(r[2] * localScale_.z, 0),
             Vec4(localPosition_, 1));
  if (GameObject* p = owner_->parent()) {
    const Transform& pt = p->transform;
    world_ = pt.localToWorld() * local;
    worldRotation_ = pt.worldRotation_ * localRotation_;
    worldScale_ = pt.worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
  worldVersion_ = ++gWorldVersion;
}

Mat4 Transform::worldToLocal() const { return InverseOfWorld(); }

const Mat4& Transform::InverseOfWorld() const {
  const Mat4& world = localToWorld();
  const auto slot = (reinterpret_cast<std::uintptr_t>(this) * 0x9E3779B97F4A7C15ull) >> 56;  // of 256
  KeptInverse& k = gKeptInverses[slot];
  if (k.version == worldVersion_) return k.inverse;
  k.version = worldVersion_;
  k.inverse = glm::inverse(world);
  return k.inverse;
}

void Transform::SetPosition(const Vec3& world) {
  GameObject* p = owner_->parent();
  SetLocalPosition(p ? Vec3(p->transform.InverseOfWorld() * Vec4(world, 1)) : world);
}

void Transform::SetRotation(const Quat& world) {
  GameObject* p = owner_->parent();
  // World rotation is parent times local, so the parent's inverse goes on the left. Under a parent
  // turned 30 degrees, a world turn of 90 about the same axis is stored as 60.
  SetLocalRotation(p ? glm::inverse(p->transform.rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& worldRotation) {
  GameObject* p = owner_->parent();
  localPosition_ = p ? Vec3(p->transform.InverseOfWorld() * Vec4(world, 1)) : world;
  localRotation_ = glm::normalize(p ? glm::inverse(p->transform.rotation()) * worldRotation : worldRotation);
  MarkDirty();
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(InverseOfWorld() * Vec4(world, 1)); }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  Vec3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // When dir lies within about 0.8 degrees of the worldUp line, their cross product is close to
  // zero and gives no usable right axis, so kForward stands in.
  Vec3 up = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? kForward : worldUp;
  // Build a basis whose +Z is dir and +Y is as close to up as possible.
  Vec3 right = glm::normalize(glm::cross(up, dir));
  // Already of length one, as dir and right are perpendicular unit vectors.
  Vec3 newUp = glm::cross(dir, right);
  glm::mat3 basis(right, newUp, dir);
  SetRotation(glm::quat_cast(basis));
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform : nullptr;
}

int Transform::childCount() const { return int(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = owner_->GetChild(index);
  return c ? &c->transform : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* c = owner_->FindChild(path);
  return c ? &c->transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

}  // namespace engine

#pragma once
// The base of every collision shape attached to a scene object. A collider is either solid
// (bodies bounce off it) or a trigger (things pass through and it reports who is inside).
// The object's world scale applies to the shape; `center` offsets it in the object's local
// space. Colliders join the world's PhysicsWorld while enabled on an active object; with no
// PhysicsWorld they do nothing.
//
// Physics looks only at what moved: the settings (the shape's size, isTrigger, center and
// the object's layer) are read when the collider joins, at the first sync after that (so
// settings given right after AddComponent count), and whenever its object moves. After
// editing them on a collider that stands still, call SettingsChanged.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btConvexShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);  // copies the settings; the copy joins physics on its own
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0};

  // The nearest enabled rigid body on this object or an ancestor; null for a static collider.
  // Found again only after something in the scene was re-parented, switched or destroyed.
  Rigidbody* attachedRigidbody() const;

  // The radius about `center`, in the object's own units (before its scale), that the shape
  // stays within as its size is now; unbounded for a shape that does not say.
  virtual float boundingRadius() const { return std::numeric_limits<float>::infinity(); }

  // Has the physics world read the settings again at its next sync (a ray cast or a step).
  void SettingsChanged();

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // The shape's size values; a change between steps rebuilds the shape.
  virtual std::array<float, 4> shapeParams() const = 0;
  // A new shape for this world scale (the returned shape has the scale baked in).
  virtual std::unique_ptr<btConvexShape> CreateShape(const Vec3& worldScale) const = 0;

 private:
  friend class PhysicsWorld;
  Rigidbody* FindRigidbody() const;

  PhysicsWorld* physics_ = nullptr;
  ColliderState* state_ = nullptr;
  mutable Rigidbody* body_ = nullptr;
  mutable std::uint64_t bodyEpoch_ = 0;  // the world's structure epoch body_ was found at
};

}  // namespace engine

#pragma once
// A capsule along one local axis: `height` is end to end including both caps, so a height
// below 2 * radius is a sphere. The radius scales with the larger of the two other axes.
#include "engine/data/Codec.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class Axis { X, Y, Z };
template <>
struct EnumNames<Axis> {
  static constexpr std::pair<Axis, std::string_view> kNames[] = {{Axis::X, "x"}, {Axis::Y, "y"}, {Axis::Z, "z"}};
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  Axis direction = Axis::Y;  // the local axis it lies along

  float boundingRadius() const override { return 0.5f * std::abs(height) + std::abs(radius); }

 protected:
  std::array<float, 4> shapeParams() const override { return {radius, height, float(direction), 0}; }
  std::unique_ptr<btConvexShape> CreateShape(const Vec3& worldScale) const override;
};

}  // namespace engine

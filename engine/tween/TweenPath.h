#pragma once
// A named path for tweens to follow: a smooth curve through its nodes, in order. In scene
// data, a path object lists the objects that mark its nodes:
//
//   {"name": "Skyway", "components": [{"type": "TweenPath", "pathName": "Airoplane1",
//                                      "nodes": ["./P0", "./P1", "./P2"]}]}
//
// Tween::MoveAlongPath takes the node positions as they stand when it is called.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class World;

class TweenPath : public Component {
 public:
  std::string pathName;
  std::vector<Ref<Transform>> nodes;

  void Validate() const override;
  std::vector<Vec3> Points() const;  // world positions of the nodes still there
  // The active path of that name, or null.
  static const TweenPath* Find(const World& world, std::string_view name);
};

// World position along a Catmull-Rom curve through `points`, at an even speed along its
// length (eased time 0..1). With orient, the object faces the way it goes.
std::unique_ptr<TweenTrack> MakePathTrack(std::vector<Vec3> points, bool orient);

}  // namespace engine

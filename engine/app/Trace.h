#pragma once
// The runner's per-frame trace: one JSON object per line with frame, t (game time),
// unscaled, scene, and each watched value under its path as given:
//
//   static:Class.field         a class-wide field
//   obj:NAME.Component.field   first active object of that name     (also tag:TAG..., type:Component.field)
//   obj:NAME.position | .euler | .active     world position / Euler angles [x, y, z] / active flag
//   text:NAME                  the text an object shows
//   pref:KEY                   a stored value
//   scene, timescale
//
// A path naming a class, component or field that does not exist is refused at start; an
// object that is absent in some frame gives null there.
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;

class Trace {
 public:
  // Throws std::invalid_argument naming the bad path.
  Trace(const std::string& file, const std::vector<std::string>& watch);
  static std::function<nlohmann::json(World&)> Compile(const std::string& path);  // throws std::invalid_argument
  void Write(World& world);
  bool ok() const { return bool(out_); }

 private:
  std::ofstream out_;
  std::vector<std::pair<std::string, std::function<nlohmann::json(World&)>>> watches_;
};

}  // namespace engine

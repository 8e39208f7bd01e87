#pragma once
// Scene files: assets/scenes/<SceneName>.json. Prefab resources (assets/resources/<Name>.json)
// use the same format. A file is
//
//   { "objects": [ OBJECT, ... ] }
//
// and an OBJECT is
//
//   { "name": "Ship",            required
//     "id": "ship",              optional; what references name (else a path "Root/Child")
//     "tag": "Vehicle", "layer": 8 or "Ground", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "ShipController", "enabled": true, "<field>": value, ... } ],
//     "children": [ OBJECT, INCLUDE or INSTANCE, ... ] }
//
// An INCLUDE, { "include": "levels/Transport1.json" }, splices the objects of another file
// (path relative to the scenes folder) in its place; included files share the scene's ids.
//
// An INSTANCE places a prefab file, which holds exactly one object:
//
//   { "prefab": "prefabs/Star.json", "name": "Star3", "position": [10, 0, 70],
//     "set": { "staranim.speed": 2, "StarRing/MeshRenderer.material": { "color": "#ff0000" } } }
//
// Its "name", "id", "tag", "layer", "active", "position", "rotation" and "scale" replace the
// prefab root's, its "children" are added after the prefab's, and each "set" key names
// [child/path/]Component.field inside the prefab (the first component of that type there),
// checked like any field written in full. A prefab points into itself with relative
// references ("./Child", "../Sibling"), so it can be placed any number of times.
//
// Every problem is a DataError naming the file, the object path and the field; nothing of a
// scene runs unless all of it loaded. Numbers must fit the field they fill (no float beyond
// 3.4e38, no wrapped integer); files are plain files up to 16 MiB; lists and objects nest at
// most 128 deep in one file, and objects at most 32 deep across includes and prefabs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Codec.h"

namespace engine {

struct TypeInfo;

struct ComponentData {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  json fields = json::object();  // every key named a registered field
  DataLocation where;            // file and object; field filled per field
};

struct ObjectData {
  std::string name;
  std::string id;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
  DataLocation where;
};

struct SceneData {
  std::string name;
  std::string file;
  std::vector<ObjectData> roots;
};

// Reads and checks a scene or prefab file. `includeRoot` is where includes are looked up.
// Throws DataError.
SceneData ReadSceneFile(const std::filesystem::path& file, const std::filesystem::path& includeRoot);
// The same from text already in memory (tests, tools); `file` only names it in messages.
SceneData ParseSceneText(const std::string& text, const std::string& file, const std::filesystem::path& includeRoot);

}  // namespace engine

/*
 * Turns scene JSON into a SceneData tree, expanding includes and placed prefabs on the way. A
 * single Parser serves a whole load: ParseList sends each list entry to Include, Instance or
 * ParseObject, and ParseObject calls ParseList again for children. Prefab placements are merged as
 * JSON first and then parsed like ordinary objects, so both obey the same checks. Names, structure
 * and component types are verified here, while component field values stay as JSON. Errors leave
 * as DataError with the file and, where known, the object path and key.
 */
#include "engine/data/SceneFile.h"

#include <map>
#include <set>

#include "engine/core/FileRead.h"
#include "engine/data/JsonText.h"
#include "engine/data/Registry.h"

namespace engine {
namespace {

// Counts includes and placed prefabs together, as both go on includeStack.
constexpr int kMaxIncludeDepth = 16;
// Objects inside objects, across includes. Building, activating and destroying a tree walk
// it recursively, so a runaway nesting must stop here rather than overflow the stack.
constexpr int kMaxObjectDepth = 32;

// "prefab" and "include" are absent because ParseList takes such entries out before ParseObject
// sees them. "comment" is accepted and ignored.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "comment"};

// What a prefab instance may give besides "prefab": the root's own keys replace the prefab's,
// "children" are added after the prefab's, "set" changes component fields inside it.
const std::set<std::string, std::less<>> kInstanceKeys = {
    "prefab", "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "children", "set", "comment"};

struct Parser {
  std::filesystem::path includeRoot;
  // Shared by the whole load, so ids must differ across included files too. A prefab whose child
  // has an id can therefore be placed only once per load.
  std::set<std::string> ids;
  // Paths of the included files and prefabs being expanded right now, outermost first. A throw
  // skips the pops, which does no harm because the Parser is dropped with the failed load.
  std::vector<std::string> includeStack;
  // Holds the prefab's root object, not its whole document, keyed by the joined path.
  std::map<std::string, json> prefabs;  // parsed once per load, however often placed
  // Number of "children" lists open around the current object; 0 for a root.
  int objectDepth = 0;

  // Runs for the top file and again for each included one. `parentPath` is the object that the
  // file's objects will sit under, empty at the top.
  std::vector<ObjectData> ParseFile(const std::string& text, const std::string& file, const std::string& parentPath) {
    json doc = ParseJsonText(text, file);
    DataLocation where{file, "", ""};
    if (!doc.is_object()) throw DataError(where.Describe("the file must hold an object with \"objects\""));
    for (auto& [key, value] : doc.items())
      if (key != "objects" && key != "comment")
        throw DataError(where.Describe("unknown key \"" + key + "\" (expected \"objects\")"));
    if (!doc.contains("objects") || !doc["objects"].is_array())
      throw DataError(where.Describe("\"objects\" must be a list of objects"));
    return ParseList(doc["objects"], file, parentPath);
  }

  std::vector<ObjectData> ParseList(const json& list, const std::string& file, const std::string& parentPath) {
    std::vector<ObjectData> out;
    for (size_t i = 0; i < list.size(); ++i) {
      const json& item = list[i];
      DataLocation where{file, parentPath.empty() ? "" : parentPath, ""};
      // Tested before "include", so an entry with both keys goes to Instance, which refuses
      // "include" as unknown.
      if (item.is_object() && item.contains("prefab")) {
        out.push_back(Instance(item, file, parentPath, i));
        continue;
      }
      if (item.is_object() && item.contains("include")) {
        for (auto& [key, value] : item.items())
          if (key != "include" && key != "comment")
            throw DataError(where.Describe("an include takes no other key than \"include\", found \"" + key + "\""));
        // Included objects take the place of the include entry: A, an include holding B and C,
        // then D gives A, B, C, D.
        for (auto& o : Include(item["include"], where, parentPath)) out.push_back(std::move(o));
        continue;
      }
      out.push_back(ParseObject(item, file, parentPath, i));
    }
    return out;
  }

  // The path of an included or placed file, checked to stay inside the scenes folder and
  // not to include itself.
  std::filesystem::path IncludedPath(const json& name, const char* key, const DataLocation& where) {
    if (!name.is_string())
      throw DataError(where.Describe("\"" + std::string(key) + "\" must be a file name, got " + JsonKind(name)));
    std::string rel = name.get<std::string>();
    std::filesystem::path p = includeRoot / rel;
    // An absolute path would replace includeRoot when joined, and ".." could climb out of it. The
    // search is for the plain text, so a name like "a..b" is refused as well.
    if (rel.empty() || std::filesystem::path(rel).is_absolute() || rel.find("..") != std::string::npos)
      throw DataError(where.Describe(std::string(key) + " \"" + rel + "\" must be a path inside the scenes folder"));
    // Also ends cycles that the comparison below misses, since that one matches path text and the
    // same file can be spelled in more than one way.
    if (int(includeStack.size()) >= kMaxIncludeDepth)
      throw DataError(where.Describe("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " (a cycle?)"));
    for (const auto& s : includeStack)
      if (s == p.string()) throw DataError(where.Describe(std::string(key) + " \"" + rel + "\" includes itself"));
    return p;
  }

  std::vector<ObjectData> Include(const json& name, const DataLocation& where, const std::string& parentPath) {
    std::filesystem::path p = IncludedPath(name, "include", where);
    std::string text, why;
    if (!ReadRegularFile(p, text, why))
      throw DataError(where.Describe("included file \"" + name.get<std::string>() + "\" cannot be read (" + why + ")"));
    // On the stack only while its contents are parsed, so the same file may be included again
    // later, side by side.
    includeStack.push_back(p.string());
    auto objects = ParseFile(text, p.string(), parentPath);
    includeStack.pop_back();
    return objects;
  }

  // The one object of a prefab file, parsed as JSON once per load.
  const json& PrefabRoot(const std::filesystem::path& p, const std::string& rel, const DataLocation& where) {
    // A file that cannot be read or has the wrong shape throws before it is stored, so entries
    // found here have passed the checks below.
    auto it = prefabs.find(p.string());
    if (it == prefabs.end()) {
      std::string text, why;
      if (!ReadRegularFile(p, text, why))
        throw DataError(where.Describe("prefab file \"" + rel + "\" cannot be read (" + why + ")"));
      json doc = ParseJsonText(text, p.string());
      DataLocation at{p.string(), "", ""};
      // An include is refused as the root because it could expand to any number of objects, while
      // a placement must yield one.
      if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].size() != 1 ||
          !doc["objects"][0].is_object() || doc["objects"][0].contains("include"))
        throw DataError(at.Describe("a prefab file holds \"objects\" with exactly one object"));
      for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "comment")
          throw DataError(at.Describe("unknown key \"" + key + "\" (expected \"objects\")"));
      it = prefabs.emplace(p.string(), std::move(doc["objects"][0])).first;
    }
    // A reference into a std::map, which stays valid when prefabs are added later.
    return it->second;
  }

  // A placed prefab: {"prefab": "prefabs/Star.json", "name": "Star3", "position": [...],
  // "set": {"staranim.speed": 2, "Ring/MeshRenderer.material": {...}}}. The instance's keys
  // replace the prefab root's; every "set" names [child path/]Component.field inside it.
  ObjectData Instance(const json& item, const std::string& file, const std::string& parentPath, size_t index) {
    // Used for messages only. With no name given, the entry at index 2 under "Sky" is reported as
    // "Sky/#2", though the object may still get its name from the prefab.
    std::string name = item.contains("name") && item["name"].is_string() ? item["name"].get<std::string>() : "";
    DataLocation where{
        file, (parentPath.empty() ? "" : parentPath + "/") + (name.empty() ? "#" + std::to_string(index) : name), ""};
    for (auto& [key, value] : item.items())
      if (!kInstanceKeys.count(key)) {
        DataLocation w = where;
        w.field = key;
        throw DataError(w.Describe("unknown key for a prefab instance"));
      }
    // Must come before the get below, as this is where "prefab" is proved to be a string.
    std::filesystem::path p = IncludedPath(item["prefab"], "prefab", where);
    std::string rel = item["prefab"].get<std::string>();
    // A copy, so that overrides for this placement do not reach the cached prefab or later
    // placements.
    json merged = PrefabRoot(p, rel, where);
    for (auto& [key, value] : item.items()) {
      if (key == "prefab" || key == "set" || key == "comment") continue;
      if (key == "children") {
        if (!value.is_array()) {
          DataLocation w = where;
          w.field = "children";
          throw DataError(w.Describe("expected a list of objects, got " + JsonKind(value)));
        }
        // operator[] adds a null when the prefab has no children, and the next line makes that a
        // list.
        json& kids = merged["children"];
        if (!kids.is_array()) kids = json::array();
        for (const auto& c : value) kids.push_back(c);
        continue;
      }
      // Replaces the whole value: a "position" here is not blended with the prefab's.
      merged[key] = value;
    }
    // Runs after the merge, so a set can also reach children the instance added. Nested placements
    // are still unexpanded JSON at this point, so a path cannot go into what they bring in.
    if (item.contains("set")) ApplySets(item["set"], merged, rel, where);
    // Keeps a prefab from placing itself among its descendants. Children added by the instance are
    // parsed under this entry too, so they cannot place the same prefab either.
    includeStack.push_back(p.string());
    // Passes the placing file, so errors inside the merged object are reported against it and not
    // against the prefab file.
    ObjectData o = ParseObject(merged, file, parentPath, index);
    includeStack.pop_back();
    return o;
  }

  void ApplySets(const json& sets, json& root, const std::string& rel, const DataLocation& where) {
    DataLocation w = where;
    w.field = "set";
    if (!sets.is_object())
      throw DataError(w.Describe("expected {\"Component.field\": value, ...}, got " + JsonKind(sets)));
    for (auto& [key, value] : sets.items()) {
      w.field = "set." + key;
      // Split at the last slash, then at the first dot after it: "Ring/MeshRenderer.material"
      // gives path "Ring", type "MeshRenderer" and field "material". Without a slash the path is
      // empty and the set is for the root.
      size_t slash = key.rfind('/');
      std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
      std::string typeField = slash == std::string::npos ? key : key.substr(slash + 1);
      size_t dot = typeField.find('.');
      // Refuses a missing dot, an empty type such as ".speed" and an empty field such as
      // "staranim.".
      if (dot == std::string::npos || dot == 0 || dot + 1 == typeField.size())
        throw DataError(w.Describe("a set names [child/path/]Component.field"));
      std::string type = typeField.substr(0, dot), field = typeField.substr(dot + 1);
      json* target = &root;
      // Goes down one child name per turn; an empty path skips the loop and leaves the root as
      // target. Among siblings with the same name the first is taken.
      for (size_t start = 0; !path.empty() && start <= path.size();) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        json* next = nullptr;
        // contains is asked first because operator[] on a mutable json would insert the missing
        // key.
        if (target->contains("children") && (*target)["children"].is_array())
          for (json& c : (*target)["children"])
            if (c.is_object() && c.contains("name") && c["name"] == part) {
              next = &c;
              break;
            }
        if (!next) throw DataError(w.Describe("prefab \"" + rel + "\" has no child \"" + path + "\""));
        target = next;
        if (end == std::string::npos) break;
        start = end + 1;
      }
      json* component = nullptr;
      if (target->contains("components") && (*target)["components"].is_array())
        for (json& c : (*target)["components"])
          if (c.is_object() && c.contains("type") && c["type"] == type) {
            // With several components of one type on the object, the first gets the value.
            component = &c;
            break;
          }
      if (!component)
        throw DataError(w.Describe("prefab \"" + rel + "\" has no component \"" + type + "\"" +
                                   (path.empty() ? "" : " on \"" + path + "\"")));
      // The field name is not checked here; ParseComponent refuses an unknown one later. "enabled"
      // goes the same way, so a set can switch a component off.
      if (field == "type") throw DataError(w.Describe("a set cannot change a component's type"));
      (*component)[field] = value;
    }
  }

  ObjectData ParseObject(const json& j, const std::string& file, const std::string& parentPath, size_t index) {
    ObjectData o;
    // Until the name is known, messages point at the object by its index in the list.
    DataLocation where{
        file, parentPath.empty() ? "#" + std::to_string(index) : parentPath + "/#" + std::to_string(index), ""};
    if (!j.is_object()) throw DataError(where.Describe("expected an object, got " + JsonKind(j)));
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      throw DataError(where.Describe("every object needs a \"name\" string"));
    o.name = j["name"].get<std::string>();
    where.objectPath = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    o.where = where;
    ReadContext ctx;
    // Reads one optional key through the codec for the target's type. A missing key leaves the
    // ObjectData default, and a codec's FieldError, which knows no location, is rethrown with one.
    auto field = [&](const char* key, auto& target) {
      if (!j.contains(key)) return;
      try {
        Codec<std::decay_t<decltype(target)>>::Read(j[key], target, ctx);
      } catch (const FieldError& e) {
        DataLocation w = where;
        w.field = key;
        throw DataError(w.Describe(e.what()));
      }
    };
    for (auto& [key, value] : j.items())
      if (!kObjectKeys.count(key)) {
        DataLocation w = where;
        w.field = key;
        throw DataError(w.Describe("unknown object key"));
      }
    field("id", o.id);
    field("tag", o.tag);
    field("active", o.active);
    field("position", o.position);
    field("rotation", o.rotation);
    field("scale", o.scale);
    if (j.contains("layer")) {
      const json& l = j["layer"];
      std::optional<int> layer;
      // A layer is a whole number from 0 to 31 or a known layer name. 32 fits neither and is
      // reported as unknown.
      if (auto n = WholeNumber(l); n && *n >= 0 && *n < 32)
        layer = int(*n);
      else if (l.is_string())
        layer = layers::Find(l.get<std::string>());
      if (!layer) {
        DataLocation w = where;
        w.field = "layer";
        throw DataError(w.Describe("unknown layer " + l.dump()));
      }
      o.layer = *layer;
    }
    if (!o.id.empty()) {
      // insert reports false for an id already present. Objects without an id are not tracked and
      // so never clash.
      if (!ids.insert(o.id).second) {
        DataLocation w = where;
        w.field = "id";
        throw DataError(w.Describe("id \"" + o.id + "\" is used twice"));
      }
    }
    if (j.contains("components")) {
      const json& list = j["components"];
      if (!list.is_array()) {
        DataLocation w = where;
        w.field = "components";
        throw DataError(w.Describe("expected a list of components, got " + JsonKind(list)));
      }
      for (const json& c : list) o.components.push_back(ParseComponent(c, where));
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        DataLocation w = where;
        w.field = "children";
        throw DataError(w.Describe("expected a list of objects, got " + JsonKind(j["children"])));
      }
      // An empty list is fine at any depth. An object 32 levels below its root is still accepted,
      // but a child of it is not.
      if (!j["children"].empty() && objectDepth >= kMaxObjectDepth) {
        DataLocation w = where;
        w.field = "children";
        throw DataError(w.Describe("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels"));
      }
      // Lives in the Parser rather than in a parameter, so the count carries on through includes
      // and prefabs.
      ++objectDepth;
      o.children = ParseList(j["children"], file, where.objectPath);
      --objectDepth;
    }
    return o;
  }

  ComponentData ParseComponent(const json& c, const DataLocation& where) {
    ComponentData out;
    out.where = where;
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      throw DataError(where.Describe("each component needs a \"type\" string"));
    std::string type = c["type"].get<std::string>();
    out.type = Registry::Get().Find(type);
    // Types registered with ENGINE_STATICS are found by name too but have no create function, so
    // they are refused here.
    if (!out.type || !out.type->create) throw DataError(where.Describe("unknown component type \"" + type + "\""));
    for (auto& [key, value] : c.items()) {
      if (key == "type" || key == "comment") continue;
      // Handled before the field lookup, so a registered field called "enabled" would not be
      // reached from scene data.
      if (key == "enabled") {
        if (!value.is_boolean()) {
          DataLocation w = where;
          w.field = type + ".enabled";
          throw DataError(w.Describe("expected true or false, got " + JsonKind(value)));
        }
        out.enabled = value.get<bool>();
        continue;
      }
      // Fields inherited from registered base types count as well.
      if (!out.type->FindField(key)) {
        DataLocation w = where;
        w.field = type + "." + key;
        throw DataError(w.Describe("\"" + type + "\" has no field \"" + key + "\""));
      }
      // Only the name has been checked; the value is copied undecoded.
      out.fields[key] = value;
    }
    return out;
  }
};

}  // namespace

SceneData ParseSceneText(const std::string& text, const std::string& file, const std::filesystem::path& includeRoot) {
  // A new Parser for each call: ids need to be unique within one load only, and prefab files are
  // read again on the next.
  Parser p;
  p.includeRoot = includeRoot;
  SceneData scene;
  scene.file = file;
  // "scenes/Level1.json" gives the name "Level1".
  scene.name = std::filesystem::path(file).stem().string();
  scene.roots = p.ParseFile(text, file, "");
  return scene;
}

SceneData ReadSceneFile(const std::filesystem::path& file, const std::filesystem::path& includeRoot) {
  std::string text, why;
  // The top file is not held to includeRoot; that applies to the files it pulls in.
  if (!ReadRegularFile(file, text, why)) throw DataError(file.string() + ": cannot be read (" + why + ")");
  return ParseSceneText(text, file.string(), includeRoot);
}

}  // namespace engine

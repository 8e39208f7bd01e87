/*
 * Each watch path is compiled once into a closure, and every written line runs those closures
 * against the world to fill one JSON object. Compile resolves class and field names through the
 * Registry, so a bad name throws while the Trace is being constructed. GameObjects and components
 * are looked up again on every call, so no closure holds on to one between frames. The obj, tag
 * and type kinds differ mainly in the selector they give ObjectValue, which reads the value. Field
 * closures keep raw pointers to registry entries, so those entries must outlive the Trace.
 */
#include "engine/app/Trace.h"

#include <stdexcept>

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
using json = nlohmann::json;

json Vec(const Vec3& v) { return json::array({v.x, v.y, v.z}); }

// Being registered is not enough: a type without a create function is refused with the same
// message as an unknown name.
const TypeInfo& RequireComponent(const std::string& name, const std::string& path) {
  const TypeInfo* t = Registry::Get().Find(name);
  if (!t || !t->create) throw std::invalid_argument("watch \"" + path + "\": no component class \"" + name + "\"");
  return *t;
}

// Where an object-selecting path looks for its object.
using Selector = std::function<GameObject*(World&)>;

// The three fixed names hold no dot and are matched first; anything else is split at its first dot
// into component and field. An absent object gives a default json, which is null. The whole path
// is passed along only for the error messages.
std::function<json(World&)> ObjectValue(Selector select, const std::string& rest, const std::string& path) {
  if (rest == "position")
    return [select](World& w) {
      GameObject* o = select(w);
      return o ? Vec(o->transform.position()) : json();
    };
  if (rest == "euler")
    return [select](World& w) {
      GameObject* o = select(w);
      return o ? Vec(o->transform.eulerAngles()) : json();
    };
  if (rest == "active")
    return [select](World& w) {
      GameObject* o = select(w);
      return o ? json(o->activeInHierarchy()) : json();
    };
  size_t dot = rest.find('.');
  if (dot == std::string::npos)
    throw std::invalid_argument("watch \"" + path + "\": expected .position, .euler, .active or .Component.field");
  std::string comp = rest.substr(0, dot), field = rest.substr(dot + 1);
  const TypeInfo& type = RequireComponent(comp, path);
  const FieldInfo* f = type.FindField(field);
  if (!f) throw std::invalid_argument("watch \"" + path + "\": \"" + comp + "\" has no field \"" + field + "\"");
  // The field description is resolved once, but the component is fetched by name on every call, so
  // null appears while either the object or the component is missing.
  return [select, comp, f](World& w) -> json {
    GameObject* o = select(w);
    Component* c = o ? o->GetComponent(comp) : nullptr;
    return c ? f->write(*c) : json();
  };
}

// Splits "NAME.rest" where NAME may itself hold dots: the rest is the known tail.
std::pair<std::string, std::string> SplitObject(const std::string& target, const std::string& path) {
  // The fixed tails go first because they take one part and not two: "Door.Left.position" must
  // give "Door.Left" and "position". The strict size test keeps the name from being empty.
  for (const char* tail : {".position", ".euler", ".active"}) {
    std::string t = tail;
    if (target.size() > t.size() && target.compare(target.size() - t.size(), t.size(), t) == 0)
      return {target.substr(0, target.size() - t.size()), t.substr(1)};
  }
  // With no fixed tail the last two dots decide: "A.B.Health.value" has them at 10 and 3, giving
  // "A.B" and "Health.value". A last dot at 0 is ruled out first, since last - 1 would wrap around
  // and search the whole string.
  size_t last = target.rfind('.');
  size_t second = last == std::string::npos || last == 0 ? std::string::npos : target.rfind('.', last - 1);
  if (second == std::string::npos) throw std::invalid_argument("watch \"" + path + "\": expected NAME.Component.field");
  return {target.substr(0, second), target.substr(second + 1)};
}

}  // namespace

std::function<json(World&)> Trace::Compile(const std::string& path) {
  if (path == "scene") return [](World& w) { return json(w.sceneName()); };
  if (path == "timescale") return [](World& w) { return json(w.time.timeScale); };
  // Only the first colon separates the kind, so "pref:a:b" reads the key "a:b".
  auto colon = path.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("watch \"" + path + "\": unknown path");
  std::string kind = path.substr(0, colon), target = path.substr(colon + 1);
  if (target.empty()) throw std::invalid_argument("watch \"" + path + "\": nothing after \"" + kind + ":\"");
  if (kind == "static") {
    size_t dot = target.rfind('.');
    if (dot == std::string::npos) throw std::invalid_argument("watch \"" + path + "\": expected static:Class.field");
    std::string cls = target.substr(0, dot), field = target.substr(dot + 1);
    // No create function is asked for here, so a class that is not a component can be watched too.
    const TypeInfo* t = Registry::Get().Find(cls);
    if (!t) throw std::invalid_argument("watch \"" + path + "\": no class \"" + cls + "\"");
    const StaticFieldInfo* f = t->FindStatic(field);
    if (!f)
      throw std::invalid_argument("watch \"" + path + "\": \"" + cls + "\" has no class-wide field \"" + field + "\"");
    return [f](World&) { return f->get(); };
  }
  if (kind == "pref") {
    // The key is not checked at compile time; one that is not stored gives null on that line and
    // may appear later.
    return [target](World&) -> json {
      auto v = PrefStore::Get(target);
      if (!v) return nullptr;
      if (auto* i = std::get_if<int>(&*v)) return *i;
      return std::get<std::string>(*v);
    };
  }
  if (kind == "text") {
    const FieldInfo* f = RequireComponent("Text", path).FindField("text");
    return [target, f](World& w) -> json {
      GameObject* o = w.Find(target);
      Component* c = o ? o->GetComponent("Text") : nullptr;
      return c ? f->write(*c) : json();
    };
  }
  if (kind == "obj") {
    auto [name, rest] = SplitObject(target, path);
    // The active flag needs a lookup that also finds inactive objects; otherwise an inactive
    // object would give null instead of false.
    bool wantsActive = rest == "active";
    return ObjectValue(
        [name = name, wantsActive](World& w) { return wantsActive ? w.FindIncludingInactive(name) : w.Find(name); },
        rest, path);
  }
  if (kind == "tag") {
    auto [tag, rest] = SplitObject(target, path);
    return ObjectValue([tag = tag](World& w) { return w.FindWithTag(tag); }, rest, path);
  }
  if (kind == "type") {
    size_t dot = target.find('.');
    if (dot == std::string::npos) throw std::invalid_argument("watch \"" + path + "\": expected type:Component.field");
    std::string comp = target.substr(0, dot);
    RequireComponent(comp, path);
    // The full target is passed as the rest, because the component name both selects the object
    // and names the component to read.
    return ObjectValue([comp](World& w) { return w.FindWithComponent(comp); }, target, path);
  }
  throw std::invalid_argument("watch \"" + path + "\": unknown kind \"" + kind + ":\"");
}

Trace::Trace(const std::string& file, const std::vector<std::string>& watch) {
  // Compiling comes before opening, so a bad path throws before an existing trace file is
  // truncated.
  for (const auto& w : watch) watches_.emplace_back(w, Compile(w));
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) throw std::invalid_argument("--trace: cannot write \"" + file + "\"");
}

void Trace::Write(World& world) {
  // The ordered type keeps keys in insertion order. Assigning by key also means that a watched
  // "scene" overwrites the built-in entry instead of adding a second one.
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["frame"] = world.time.frameCount;
  line["t"] = world.time.time;
  line["unscaled"] = world.time.unscaledTime;
  line["scene"] = world.sceneName();
  for (auto& [path, value] : watches_) line[path] = nlohmann::ordered_json(value(world));
  out_ << line.dump() << '\n';
}

}  // namespace engine

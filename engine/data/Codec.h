#pragma once
// How field values are read from and written to scene data (JSON). Each field type has a
// Codec with Read (throws FieldError with a message for the player-facing data error),
// Write (for traces and tools) and Remap (only types holding references: used when an
// object tree is copied, so references inside the copy point into the copy).
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace engine {

using json = nlohmann::json;

struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A problem found by a component's Validate once its tree is read: which of its fields
// (by registered name) and what is wrong.
struct FieldCheck : FieldError {
  FieldCheck(std::string fieldName, const std::string& message) : FieldError(message), field(std::move(fieldName)) {}
  std::string field;
};

// Where a value being read sits, for error messages.
struct DataLocation {
  std::string file;
  std::string objectPath;
  std::string field;  // "Component.field", or empty for object-level keys
  std::string Describe(const std::string& message) const;
};

// A data error with its full location: "file: object: field: message".
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// State shared by all field reads of one tree being built.
class ReadContext {
 public:
  // Resolves a reference (an object's "id", or a path of names from the tree's roots).
  std::function<GameObject*(const std::string&)> resolve;
  DataLocation where;
  // The object whose component is being read: references written "./Child/Path" (or ".")
  // start from it, so a prefab can point into itself however often it is placed.
  GameObject* self = nullptr;
  // The assets folder resource names are checked against; empty for a tree built in memory,
  // whose resource names are only checked for their form.
  std::filesystem::path assetsRoot;
  // Deferred until every object of the tree exists; each keeps the location it was read at.
  void Defer(std::function<void()> fixup);
  void RunFixups();  // throws DataError

 private:
  std::vector<std::pair<DataLocation, std::function<void()>>> fixups_;
};

using Remapper = std::function<Object*(Object*)>;

std::string JsonKind(const json& j);  // "a string", "a number", ... for messages

// The value of a whole number (also one written as 3.0), or nothing for anything else,
// including numbers beyond a 64-bit integer. Never wraps.
std::optional<long long> WholeNumber(const json& j);
// A number as a float, or a FieldError when it is no number or beyond a float's range.
float FiniteFloat(const json& j, const std::string& what);

template <class T, class = void>
struct Codec;

template <>
struct Codec<bool> {
  static void Read(const json& j, bool& v, ReadContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + JsonKind(j));
    v = j.get<bool>();
  }
  static json Write(bool v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const json& j, T& v, ReadContext&) {
    bool whole = j.is_number_integer() || (j.is_number_float() && j.get<double>() == std::floor(j.get<double>()));
    if (!whole) throw FieldError("expected a whole number, got " + JsonKind(j));
    bool fits = false;
    if (j.is_number_unsigned()) {
      fits = std::in_range<T>(j.get<unsigned long long>());
      if (fits) v = T(j.get<unsigned long long>());
    } else if (std::optional<long long> n = WholeNumber(j)) {
      fits = std::in_range<T>(*n);
      if (fits) v = T(*n);
    }
    if (!fits)
      throw FieldError("number " + j.dump() + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) +
                       " to " + std::to_string(std::numeric_limits<T>::max()) + ")");
  }
  static json Write(T v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const json& j, T& v, ReadContext&) {
    if constexpr (std::is_same_v<T, float>) {
      v = FiniteFloat(j, "a number");
    } else {
      if (!j.is_number()) throw FieldError("expected a number, got " + JsonKind(j));
      v = T(j.get<double>());  // the parser lets no infinity through
    }
  }
  static json Write(T v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const json& j, T& v, ReadContext&) {
    if (j.is_string())
      if (std::optional<T> value = EnumFromName<T>(j.get_ref<const std::string&>())) {
        v = *value;
        return;
      }
    throw FieldError("expected " + EnumNameList<T>() + ", got " + JsonKind(j));
  }
  static json Write(T v) {
    for (const auto& [value, name] : EnumNames<T>::kNames)
      if (value == v) return std::string(name);
    return nullptr;
  }
};

template <>
struct Codec<std::string> {
  static void Read(const json& j, std::string& v, ReadContext&) {
    if (!j.is_string()) throw FieldError("expected a string, got " + JsonKind(j));
    v = j.get<std::string>();
  }
  static json Write(const std::string& v) { return v; }
};

void ReadFloats(const json& j, float* out, int count, const char* what);

template <>
struct Codec<Vec2> {
  static void Read(const json& j, Vec2& v, ReadContext&) { ReadFloats(j, &v.x, 2, "[x, y]"); }
  static json Write(const Vec2& v) { return json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static void Read(const json& j, Vec3& v, ReadContext&) { ReadFloats(j, &v.x, 3, "[x, y, z]"); }
  static json Write(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
};
// Vec4 doubles as a colour: [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Vec4> {
  static void Read(const json& j, Vec4& v, ReadContext&);
  static json Write(const Vec4& v) { return json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations are written as Euler degrees [x, y, z].
template <>
struct Codec<Quat> {
  static void Read(const json& j, Quat& v, ReadContext&) {
    Vec3 e;
    ReadFloats(j, &e.x, 3, "Euler angles [x, y, z]");
    v = EulerToQuat(e);
  }
  static json Write(const Quat& v) { return Codec<Vec3>::Write(QuatToEuler(v)); }
};

// A layer mask: a number (the bits), or a list of layer names or numbers.
template <>
struct Codec<LayerMask> {
  static void Read(const json& j, LayerMask& v, ReadContext&);
  static json Write(const LayerMask& v) { return v.value; }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list, got " + JsonKind(j));
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        Codec<T>::Read(j[i], v[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static json Write(const std::vector<T>& v) {
    json out = json::array();
    for (const auto& x : v) out.push_back(Codec<T>::Write(x));
    return out;
  }
  static void Remap(std::vector<T>& v, const Remapper& r) {
    if constexpr (requires(T & t) { Codec<T>::Remap(t, r); })
      for (auto& x : v) Codec<T>::Remap(x, r);
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Read(const json& j, std::array<T, N>& v, ReadContext& ctx) {
    if (!j.is_array() || j.size() != N)
      throw FieldError("expected a list of " + std::to_string(N) + ", got " + JsonKind(j));
    for (size_t i = 0; i < N; ++i) Codec<T>::Read(j[i], v[i], ctx);
  }
  static json Write(const std::array<T, N>& v) {
    json out = json::array();
    for (const auto& x : v) out.push_back(Codec<T>::Write(x));
    return out;
  }
};

// A reference that starts at the object holding the field: ".", "./Child/Grandchild",
// "../Sibling" ("." stays, ".." goes up one, any other step is a child's name).
inline bool IsRelativeRef(const std::string& ref) {
  return ref == "." || ref == ".." || ref.starts_with("./") || ref.starts_with("../");
}
GameObject* ResolveRelativeRef(GameObject* from, const std::string& ref);

// References: null, or a string naming an object of the same tree (its "id", a path of
// names from the roots, or a relative path as above). A reference to a component picks the
// object's first component of that class.
template <class T>
struct Codec<Ref<T>> {
  static void Read(const json& j, Ref<T>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) throw FieldError("expected a reference (an object id or path), got " + JsonKind(j));
    std::string target = j.get<std::string>();
    Ref<T>* slot = &v;
    ReadContext* c = &ctx;
    GameObject* from = ctx.self;
    ctx.Defer([slot, c, target, from] {
      GameObject* o = IsRelativeRef(target) ? ResolveRelativeRef(from, target)
                      : c->resolve          ? c->resolve(target)
                                            : nullptr;
      if (!o) throw FieldError("reference \"" + target + "\" names no object in this scene");
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = o;
      } else if constexpr (std::is_same_v<T, Transform>) {
        *slot = &o->transform;
      } else {
        T* comp = o->template GetComponent<T>();
        if (!comp) throw FieldError("object \"" + target + "\" has no component of the referenced type");
        *slot = comp;
      }
    });
  }
  static json Write(const Ref<T>& v) {
    T* t = v.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return t->Path();
    else
      return RefCast<T>::To(t) ? json(ObjectPathOf(t)) : json(nullptr);
  }
  static void Remap(Ref<T>& v, const Remapper& r) {
    T* t = v.get();
    if (!t) return;
    Object* mapped = r(RefCast<T>::To(t));
    if constexpr (std::is_same_v<T, Transform>)
      v = &static_cast<GameObject*>(mapped)->transform;
    else
      v = static_cast<T*>(mapped);
  }

 private:
  template <class U>
  static std::string ObjectPathOf(U* u) {
    if constexpr (std::is_same_v<U, Transform>)
      return u->gameObject().Path();
    else
      return u->gameObject().Path();
  }
};

}  // namespace engine

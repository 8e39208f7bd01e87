#pragma once
// The component registry: maps class names to component types, field names to members
// and operation names to methods. One registration per class, next to it in its .cpp:
//
//   ENGINE_COMPONENT(ShipController) {
//     r.Field("controlledByInput", &ShipController::controlledByInput);
//     r.Static("mSpeed", &ShipController::mSpeed);   // class-wide field
//     r.Op("UpdateInput", &ShipController::UpdateInput);
//   }
//
// Classes that are not components but have class-wide fields (shared state records) use
// ENGINE_STATICS(Name) the same way with r.Static only. Scenes, delayed calls, messages,
// buttons, the runner's --set and --watch all go through this one table.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/data/Codec.h"
#include "engine/data/ResourceName.h"
#include "engine/scene/Component.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const json&, ReadContext&)> read;  // throws FieldError
  std::function<json(const Component&)> write;
  std::function<void(Component&, const Remapper&)> remap;  // set only for fields holding references
};

struct StaticFieldInfo {
  std::string name;
  std::function<void(const json&)> set;  // throws FieldError
  std::function<json()> get;
};

struct OpInfo {
  std::string name;  // empty for a method no registration names
  std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);             // fields and operations are inherited from here
  const TypeInfo* Base() const;                        // resolved on first use: registration order is free
  std::function<std::unique_ptr<Component>()> create;  // null: not a component
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<StaticFieldInfo> statics;
  std::map<std::string, OpInfo, std::less<>> ops;

 private:
  mutable const TypeInfo* base_ = nullptr;

 public:
  const FieldInfo* FindField(std::string_view n) const;
  const StaticFieldInfo* FindStatic(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
  bool IsA(const TypeInfo& other) const;
  template <class F>
  void ForEachField(F&& f) const {  // base fields first
    if (const TypeInfo* b = Base()) b->ForEachField(f);
    for (const auto& field : fields) f(field);
  }
};

// Lets code that names a method (a checked delayed call) find the operation registered for it.
void RegisterMethod(const MethodKey& key, const OpInfo& op);

// Converts an operation argument to a method's parameter type.
template <class P>
P OpArgAs(const OpArg& a);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const json& j, ReadContext& ctx) {
      Codec<M>::Read(j, static_cast<T&>(c).*member, ctx);
    };
    f.write = [member](const Component& c) { return json(Codec<M>::Write(static_cast<const T&>(c).*member)); };
    if constexpr (requires(M & m, const Remapper& r) { Codec<M>::Remap(m, r); })
      f.remap = [member](Component& c, const Remapper& r) { Codec<M>::Remap(static_cast<T&>(c).*member, r); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A string field naming a resource of a kind; names that could leave the resources folder
  // are bad data, and so is a name with no such file in the assets (empty names nothing).
  TypeBuilder& Resource(std::string name, std::string T::*member, const ResourceKind& kind) {
    Field(std::move(name), member);
    info_.fields.back().read = [member, kind](Component& c, const json& j, ReadContext& ctx) {
      std::string value;
      Codec<std::string>::Read(j, value, ctx);
      if (!value.empty() && !IsResourceName(value)) throw FieldError(ResourceNameProblem(value));
      if (!value.empty() && !ctx.assetsRoot.empty())
        if (std::string missing = MissingResource(ctx.assetsRoot, value, kind); !missing.empty())
          throw FieldError(missing);
      static_cast<T&>(c).*member = std::move(value);
    };
    return *this;
  }

  template <class M>
  TypeBuilder& Static(std::string name, M* field) {
    StaticFieldInfo f;
    f.name = std::move(name);
    f.set = [field](const json& j) {
      ReadContext ctx;
      M value = *field;
      Codec<M>::Read(j, value, ctx);
      *field = std::move(value);
    };
    f.get = [field] { return json(Codec<M>::Write(*field)); };
    info_.statics.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Op(std::string name, R (T::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OpInfo op;
    if constexpr (sizeof...(A) == 0) {
      op.call = [method](Component& c, const OpArg&) { (static_cast<T&>(c).*method)(); };
    } else {
      op.call = [method](Component& c, const OpArg& a) {
        (static_cast<T&>(c).*method)(OpArgAs<std::decay_t<A>...>(a));
      };
    }
    op.name = name;
    OpInfo& stored = info_.ops[std::move(name)] = std::move(op);
    RegisterMethod(MethodKey::Of(method), stored);
    return *this;
  }

  // Inherit the registered fields and operations of a registered base class.
  template <class B>
  TypeBuilder& Base();

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  static Registry& Get();

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

  // The operation registered for a method; for a method no registration names, one made
  // from `call` on first use (it keeps no name).
  const OpInfo& OpForMethod(const MethodKey& key, std::function<void(Component&)> call);
  void AddMethod(const MethodKey& key, const OpInfo& op) { byMethod_[key] = &op; }

  template <class T>
  bool AddComponent(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Add(name, typeid(T));
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.clone = [](const Component& c) -> std::unique_ptr<Component> {
      if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(c));
      else
        return nullptr;
    };
    TypeBuilder<T> b(info);
    describe(b);
    return true;
  }
  template <class T>
  bool AddStatics(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Add(name, typeid(T));
    TypeBuilder<T> b(info);
    describe(b);
    return true;
  }

 private:
  TypeInfo& Add(std::string name, std::type_index type);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<MethodKey, const OpInfo*, MethodKeyHash> byMethod_;
  std::vector<std::unique_ptr<OpInfo>> unnamedOps_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  info_.baseType = typeid(B);
  return *this;
}

}  // namespace engine

#define ENGINE_REGISTER_IMPL(Kind, Type)                                   \
  static void engineDescribe_##Type(::engine::TypeBuilder<Type>& r);       \
  [[maybe_unused]] static const bool engineRegistered_##Type =             \
      ::engine::Registry::Get().Kind<Type>(#Type, &engineDescribe_##Type); \
  static void engineDescribe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& r)

#define ENGINE_COMPONENT(Type) ENGINE_REGISTER_IMPL(AddComponent, Type)
#define ENGINE_STATICS(Type) ENGINE_REGISTER_IMPL(AddStatics, Type)

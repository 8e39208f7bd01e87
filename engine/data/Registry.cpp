/*
 * Keeps one process-wide table of type descriptions, reached by class name or by C++ type, plus a
 * table from methods to operations. Registrations fill it through Add and AddMethod. Lookups on a
 * TypeInfo try its own entries first and then climb the Base() chain, so a derived class's field
 * or operation hides one of the same name further up. The OpArgAs conversions at the end turn a
 * loosely typed argument into what the method takes.
 */
#include "engine/data/Registry.h"

#include <cstdlib>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return Base() ? Base()->FindField(n) : nullptr;
}

const StaticFieldInfo* TypeInfo::FindStatic(std::string_view n) const {
  for (const auto& f : statics)
    if (f.name == n) return &f;
  return Base() ? Base()->FindStatic(n) : nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  if (auto it = ops.find(n); it != ops.end()) return &it->second;
  return Base() ? Base()->FindOp(n) : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

const TypeInfo* TypeInfo::Base() const {
  // Only a found base is cached; while the base is still unregistered the result is null and the
  // next call looks again.
  if (!base_ && baseType != typeid(void)) base_ = Registry::Get().Find(baseType);
  return base_;
}

Registry& Registry::Get() {
  // Built on the first call, so registrations running as static initializers in other .cpp files
  // find it ready in whatever order they run.
  static Registry registry;
  return registry;
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
  // Allocated on its own so that the pointer in byType_ and the returned reference stay good as
  // the maps grow.
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo& ref = *info;
  byType_[type] = &ref;
  byName_[std::move(name)] = std::move(info);
  return ref;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

void RegisterMethod(const MethodKey& key, const OpInfo& op) { Registry::Get().AddMethod(key, op); }

const OpInfo& Registry::OpForMethod(const MethodKey& key, std::function<void(Component&)> call) {
  // An operation already known for the method wins, and `call` is then dropped.
  if (auto it = byMethod_.find(key); it != byMethod_.end()) return *it->second;
  auto op = std::make_unique<OpInfo>();
  op->call = [call = std::move(call)](Component& c, const OpArg&) { call(c); };
  const OpInfo& stored = *unnamedOps_.emplace_back(std::move(op));
  byMethod_[key] = &stored;
  return stored;
}

namespace {
double ArgNumber(const OpArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  // Text with no leading number gives 0; "2.5x" gives 2.5.
  if (auto* s = std::get_if<std::string>(&a)) return std::strtod(s->c_str(), nullptr);
  return 0;
}
}  // namespace

template <>
float OpArgAs<float>(const OpArg& a) {
  return float(ArgNumber(a));
}
template <>
double OpArgAs<double>(const OpArg& a) {
  return ArgNumber(a);
}
template <>
int OpArgAs<int>(const OpArg& a) {
  // Truncates toward zero: 2.9 becomes 2.
  return int(ArgNumber(a));
}
template <>
bool OpArgAs<bool>(const OpArg& a) {
  return ArgNumber(a) != 0;
}
template <>
std::string OpArgAs<std::string>(const OpArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (std::holds_alternative<std::monostate>(a)) return {};
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  return std::to_string(std::get<float>(a));
}

}  // namespace engine

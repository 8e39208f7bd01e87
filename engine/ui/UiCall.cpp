/*
 * Reads, checks, writes and runs the calls that controls make. Reading fills the call's fields and
 * defers the check of the operation until the target reference is resolved. Running sends the
 * operation to each target in list order; a call that cannot be carried out is logged as a warning
 * and the rest still run.
 */
#include "engine/ui/UiCall.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"

namespace engine {

void InvokeCalls(const std::vector<UiCall>& calls, const OpArg& value, const GameObject& from) {
  // Copied: a call may edit the control it came from.
  auto pending = calls;
  for (const UiCall& call : pending) {
    GameObject* target = call.target.get();
    if (!target) {
      LOG_WARN("ui", "%s: call to \"%s\" has no target (destroyed?)", from.Path().c_str(), call.operation.c_str());
      continue;
    }
    // A slider at 0.4 sends 0.4 when the call has no argument of its own, and 3 when the data says
    // 3.
    const OpArg& arg = std::holds_alternative<std::monostate>(call.argument) ? value : call.argument;
    if (target->SendMessage(call.operation, arg) == 0)
      LOG_WARN("ui", "%s: no component of %s has an operation \"%s\"", from.Path().c_str(), target->Path().c_str(),
               call.operation.c_str());
  }
}

bool HasOperation(const GameObject& target, std::string_view operation) {
  for (const auto& c : target.components())
    if (const TypeInfo* type = c->typeInfo(); type && type->FindOp(operation)) return true;
  return false;
}

namespace {

// " (it has: A, B, C)", for a message; empty when it has none.
std::string OperationsOf(const GameObject& target) {
  std::vector<std::string> names;
  for (const auto& c : target.components())
    for (const TypeInfo* t = c->typeInfo(); t; t = t->Base())
      for (const auto& [name, op] : t->ops) names.push_back(name);
  if (names.empty()) return " (it has none)";
  // std::unique only drops neighbours that are equal, so the names have to be sorted first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::string out = " (it has: ";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out + ")";
}

}  // namespace

void Codec<UiCall>::Read(const json& j, UiCall& v, ReadContext& ctx) {
  if (!j.is_object()) throw FieldError("expected {\"target\": ..., \"operation\": ...}, got " + JsonKind(j));
  // A misspelt key is an error rather than ignored, as a lost \"argument\" would silently send the
  // control's value instead.
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "operation" && key != "argument")
      throw FieldError("unknown key \"" + key + "\" in a call (target, operation, argument)");
  if (!j.contains("target") || !j.contains("operation")) throw FieldError("a call needs a target and an operation");
  Codec<Ref<GameObject>>::Read(j["target"], v.target, ctx);
  Codec<std::string>::Read(j["operation"], v.operation, ctx);
  // Once the target is found (the reference resolves first), it must have the operation.
  ctx.Defer([call = &v] {
    // The lambda holds a pointer to v, so the call must stay at its address until the deferred
    // checks have run.
    GameObject* target = call->target.get();
    if (!target) throw FieldError("a call needs a target object, got null");
    if (!HasOperation(*target, call->operation))
      throw FieldError("no component of \"" + target->Path() + "\" has an operation \"" + call->operation + "\"" +
                       OperationsOf(*target));
  });
  // With no \"argument\" key this stays, meaning the control's value. An explicit null is not the
  // same: it reaches the error below.
  v.argument = std::monostate{};
  if (auto it = j.find("argument"); it != j.end()) {
    // The integer test has to precede is_number, which is true for integers as well: 3 is stored
    // as an int, 3.5 as a float.
    if (it->is_boolean())
      v.argument = it->get<bool>();
    else if (it->is_number_integer())
      v.argument = it->get<int>();
    else if (it->is_number())
      v.argument = it->get<float>();
    else if (it->is_string())
      v.argument = it->get<std::string>();
    else
      throw FieldError("a call's argument is a number, true/false or a string, got " + JsonKind(*it));
  }
}

json Codec<UiCall>::Write(const UiCall& v) {
  json out = {{"target", Codec<Ref<GameObject>>::Write(v.target)}, {"operation", v.operation}};
  std::visit(
      [&](const auto& a) {
        // Leaving the key out for monostate lets Read restore the same state.
        if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) out["argument"] = a;
      },
      v.argument);
  return out;
}

}  // namespace engine

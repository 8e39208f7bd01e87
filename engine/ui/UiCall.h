#pragma once
// A call a control makes when used, written in scene data: a target object, the name of an
// operation its components have, and an optional fixed argument, e.g.
//   {"target": "GameManager", "operation": "LoadLevel", "argument": 3}
// Without a fixed argument the control passes its own value (a slider's value). The target
// and the operation are checked when the scene loads.
#include <string>
#include <vector>

#include "engine/data/Codec.h"
#include "engine/scene/OpArg.h"

namespace engine {

struct UiCall {
  Ref<GameObject> target;
  std::string operation;
  OpArg argument;  // monostate: pass the control's value
};

// Whether some component of the object has the named operation.
bool HasOperation(const GameObject& target, std::string_view operation);

// Sends each call as a message to its target; `from` names the control in warnings.
void InvokeCalls(const std::vector<UiCall>& calls, const OpArg& value, const GameObject& from);

template <>
struct Codec<UiCall> {
  static void Read(const json& j, UiCall& v, ReadContext& ctx);
  static json Write(const UiCall& v);
  static void Remap(UiCall& v, const Remapper& r) { Codec<Ref<GameObject>>::Remap(v.target, r); }
};

}  // namespace engine

#pragma once
// A component that writes every callback it gets into a shared log, "Object.Callback",
// so tests can assert the exact order the engine calls things in.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace testing_support {

class Recorder : public engine::Component {
 public:
  static std::vector<std::string>& Log();
  static void Clear() { Log().clear(); }
  static bool Has(const std::string& entry);
  static int Count(const std::string& entry);

  std::string label;  // defaults to the object's name
  int pings = 0;

  void Ping() {
    Note("Ping");
    ++pings;
  }
  void PingWith(float v) { Note("PingWith" + std::to_string(int(v))); }
  void Pong() { Note("Pong"); }  // not registered: only code can name it

  void OnCreated() override { Note("Created"); }
  void OnEnabled() override { Note("Enabled"); }
  void OnDisabled() override { Note("Disabled"); }
  void Start() override { Note("Start"); }
  void PhysicsStep() override { Note("PhysicsStep"); }
  void Update() override { Note("Update"); }
  void AfterUpdate() override { Note("AfterUpdate"); }
  void OnGui(engine::GuiPass&) override { Note("Gui"); }
  void OnDestroyed() override { Note("Destroyed"); }

  void Note(const std::string& what) { Log().push_back((label.empty() ? name() : label) + "." + what); }
};

// Holds references, to check that copies and scene files wire them up.
class Linker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> point;
  engine::Ref<Recorder> recorder;
  std::vector<engine::Ref<engine::GameObject>> many;
  float speed = 0;
  engine::Vec3 offset{0};
};

}  // namespace testing_support

#pragma once
// The world runs one scene (plus the persistent objects) through frames. The frame order,
// fixed here and nowhere else:
//
//   1. input       this frame's input events, then each system's OnInput (UI pointer events)
//   2. physics     0..n steps of fixedDeltaTime game seconds, as many as fit the game time
//                  that passed; each step: pending Starts, components' PhysicsStep, then each
//                  system's OnPhysicsStep (the physics world and its trigger/collision calls)
//   3. updates     pending Starts, then every component's Update
//   4. timers      due delayed calls, then waiting routines
//   5. tweens      each system's OnAnimate
//   6. after       every component's AfterUpdate
//   7. GUI         two passes over OnGui: layout, then repaint, whatever input arrived
//   8. render      each system's OnRender
//   9. end         due delayed destroys, deferred destroys freed, then a requested scene
//                  switch (old scene freed, new one created and enabled)
//
// Callbacks reach only components that are enabled, on objects active in the hierarchy,
// already started (Start runs first) and not being destroyed (after a Destroy, only the
// disabled and destroyed calls come). Objects and components added during a phase
// are created and enabled at once but are first called in the next phase that starts them.
// Within a phase, objects are called in the order they joined the world and each object's
// components in the order they were added. The per-frame phases keep a list for each
// callback of the components that may hear it, so their cost follows what takes part in
// them, not everything the scene holds.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/System.h"
#include "engine/scene/WalkList.h"
#include "engine/ui/GuiPass.h"

namespace engine {

// A scene loading in the background. progress stops at 0.9 while allowSceneActivation is
// false; once allowed, the switch happens at the end of that frame and isDone turns true.
struct SceneLoad {
  std::string scene;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

struct Screen {
  int width = 1280;
  int height = 720;
};

class World {
 public:
  explicit World(std::filesystem::path assetsRoot = {});
  World(const World&) = delete;
  ~World();

  // --- objects
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  void MarkPersistent(GameObject& object);  // survives scene loads (moved to the root level)
  // Copies an object tree with its components; references inside the tree point into the copy.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Builds a prefab resource (or any scene data) into the running scene. Throws DataError.
  GameObject* Instantiate(const SceneData& prefab, GameObject* parent = nullptr);
  GameObject* Instantiate(const SceneData& prefab, const Vec3& position, const Quat& rotation);

  // Finding objects of the running scene. Only active objects, first in creation order;
  // a name with '/' is a path from a root object.
  GameObject* Find(std::string_view name) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const;
  // The first T on the active object of that name (Find's rules), or null.
  template <class T>
  T* FindComponent(std::string_view objectName) const {
    GameObject* o = Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents() const;
  // Calls fn(T*) for each component FindComponents would list, in the same order, without
  // building the list: for a cache rebuilt while the level runs.
  template <class T, class F>
  void ForEachComponent(F&& fn) const;
  GameObject* FindWithComponent(std::string_view typeName) const;
  std::vector<GameObject*> Roots() const;
  size_t objectCount() const { return objects_.size(); }
  // Increases whenever parents, activation, enabling or destruction may have changed: what
  // a component caches about its surroundings stays good while this stands still.
  std::uint64_t structureEpoch() const { return structureEpoch_; }
  void Restructured() { ++structureEpoch_; }

  // --- scenes
  const std::string& sceneName() const { return sceneName_; }
  void LoadScene(std::string name);  // at the end of this frame
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
  // Replaces the running scene at once (start-up, tests). Throws DataError.
  void StartScene(std::string name);
  void StartScene(const SceneData& scene);
  // Reads every field and runs every check a load would, then drops the result: nothing is
  // added to the world and no callback runs (tools, fuzzing). Throws DataError.
  void CheckScene(const SceneData& scene);
  std::filesystem::path ScenePath(std::string_view name) const;
  const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
  // Prefab resources, read once and kept. Throws DataError.
  const SceneData& Prefab(std::string_view name);
  // Reads and checks a prefab as Instantiate would (every field, reference and name) without
  // placing it, so a game can find out at start-up that the effects it names will work.
  // Throws DataError.
  void CheckPrefab(std::string_view name);

  // --- the frame
  void Frame(double frameSeconds);  // also advances unscaled time by frameSeconds
  Time time;
  Input input;
  Screen screen;
  std::vector<GuiLabel> guiLabels;  // what the last repaint pass drew
  // Set by the user-interface system: the screen point at the centre of an on-screen
  // element (the runner's scripted "tap" uses it).
  std::function<std::optional<Vec2>(GameObject&)> locateOnScreen;
  // Runs at the start of the next frame's input phase, after the input events arrived
  // (scripted messages, debug commands).
  void QueueInputAction(std::function<void(World&)> action) { inputActions_.push_back(std::move(action)); }

  // A data error met while running (a scene that failed to load). The runner stops with it.
  const std::optional<std::string>& dataError() const { return dataError_; }
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_ || dataError_.has_value(); }

  // --- systems
  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  // --- used by Component
  DelayedCalls& delayedCalls() { return delayed_; }
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  size_t routineCount() const { return routines_.size(); }

  // The world most recently created; for code with no object at hand.
  static World* Current();

 private:
  friend class GameObject;
  friend class Component;
  static std::uint64_t NextComponentOrder();

  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    const Component* raw;
    Routine::Handle handle;
    RoutineWait wait;
    double due = 0;
    std::int64_t frame = 0;
  };
  struct Staged {
    std::vector<std::unique_ptr<GameObject>> objects;  // every object, parents first
    std::vector<GameObject*> roots;
  };

  // lifecycle
  void RefreshActivation(GameObject& object);
  void RefreshActivationFlags(GameObject& object, std::vector<GameObject*>& woken);
  void RunActivationCallbacks(GameObject& object);
  void ComponentBecameEligible(Component& c);
  void SetComponentEnabled(Component& c, bool enabled);
  void RunPendingStarts();
  void Enlist(Component& c);
  void Delist(Component& c);
  static WalkList::Key KeyOf(const Component& c);
  template <class F>
  void Walk(WalkList& list, std::uint8_t walk, F&& call);
  void Adopt(GameObject& object);
  void StopRoutinesOf(const GameObject& object);

  // building
  std::unique_ptr<Staged> Build(const SceneData& data);
  void Attach(Staged& staged, GameObject* parent);
  std::unique_ptr<Staged> BuildScene(const std::string& name);
  void SwitchTo(std::unique_ptr<Staged> staged, const std::string& name);

  // end of frame
  void RunRoutines();
  void ResumeRoutine(RoutineEntry& entry);
  void EndOfFrame();
  void FreePending();
  void FreeTree(GameObject& object);
  void FreeComponent(Component& c);
  void Fail(const std::string& message);

  std::filesystem::path assetsRoot_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, every depth
  std::uint64_t nextOrder_ = 0;                       // the order given to the next object or component
  std::uint64_t structureEpoch_ = 1;
  WalkList physicsSteps_, updates_, afterUpdates_, guis_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroy_;
  DelayedCalls delayed_;
  std::vector<RoutineEntry> routines_;
  RoutineId nextRoutine_ = 1;
  std::string sceneName_;
  std::optional<std::string> pendingLoad_;
  std::shared_ptr<SceneLoad> asyncLoad_;
  std::unique_ptr<Staged> asyncStaged_;
  std::unordered_map<std::string, std::unique_ptr<SceneData>> prefabs_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<System*> systemBySlot_;  // by the type's slot (SystemSlot), null where none
  std::vector<std::function<void(World&)>> inputActions_;
  std::optional<std::string> dataError_;
  bool quit_ = false;
};

template <class T>
T* World::FindComponent() const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_)
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents() const {
  std::vector<T*> out;
  ForEachComponent<T>([&out](T* t) { out.push_back(t); });
  return out;
}

template <class T, class F>
void World::ForEachComponent(F&& fn) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_)
      for (auto& c : o->components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) fn(t);
}

namespace detail {
// A small number of its own for each system type, given out the first time the type is
// looked for or added, so a world finds its system of a type by index: the physics queries
// ask for theirs on every call.
std::size_t NextSystemSlot();
template <class T>
std::size_t SystemSlot() {
  static const std::size_t slot = NextSystemSlot();
  return slot;
}
}  // namespace detail

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  const std::size_t slot = detail::SystemSlot<T>();
  if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
  systemBySlot_[slot] = system.get();
  systems_.push_back(std::move(system));
  return ref;
}

template <class T>
T* World::GetSystem() const {
  const std::size_t slot = detail::SystemSlot<T>();
  return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
}

}  // namespace engine

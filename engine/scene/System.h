#pragma once
// A platform service plugged into a world (physics, tweens, user interface, audio, the
// renderer). The world calls each hook at its place in the frame, in the order the systems
// were added.
namespace engine {

class World;
class GameObject;

class System {
 public:
  virtual ~System() = default;
  virtual void OnInput(World&) {}                           // after this frame's input events arrived
  virtual void OnPhysicsStep(World&, float stepSeconds) {}  // after the components' PhysicsStep
  virtual void OnAnimate(World&) {}                         // after delayed calls and routines
  virtual void OnRender(World&) {}                          // after the GUI passes
  virtual void OnObjectFreed(GameObject&) {}                // just before a scene object is freed
  virtual void OnSceneUnloaded(World&) {}                   // old scene freed, new one not yet in
  virtual void OnSceneLoaded(World&) {}                     // new scene created and enabled
};

}  // namespace engine

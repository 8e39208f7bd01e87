#pragma once
// The quay crane of a transport level: holds the ship at the quay while it swings the
// level's cargo aboard, then hands over the ship, the camera and the count-down. On level 1
// it waits for the loading help panel to be closed.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace harbour {

class CraneController : public engine::Component {
 public:
  static CraneController* Instance;
  engine::Ref<engine::GameObject> Crane;  // carries the animation controller of the loading
  engine::Ref<engine::GameObject> CraneContainer;
  engine::Ref<engine::GameObject> Tractors;
  engine::Ref<engine::GameObject> Lizards;
  engine::Ref<engine::GameObject> Grooves;
  engine::Ref<engine::Rigidbody> my_ship;  // the ship tagged "Vehicle", found at start
  engine::Ref<engine::GameObject> Help;    // the loading help panel of level 1

  // --- the lift itself (scene content; each may be left empty)
  engine::Ref<engine::GameObject> Hook;      // the spreader; the level's cargo is hooked on to it
  engine::Ref<engine::GameObject> ShipSlot;  // where the cargo is set down (else the ship's cargo)
  float liftHeight = 10;                     // how far above its rest height the hook swings across
  float hookReach = 0;                       // how far the hook drops to the cargo on the quay (0: hooked already)
  // Where the level camera watches the loading from, following the hook; none: the level's
  // own camera view stays.
  engine::Ref<engine::Transform> LoadingView;

  static constexpr float kLoadingSeconds = 7;

  void OnCreated() override;
  void Start() override;
  void Update() override;
  void OnDestroyed() override;

  void CloseHelp();
  void ActiveCam();
  void DisableGoods();

  // The cargo object hanging from the crane for a transport level (null above 10).
  engine::GameObject* CargoFor(int level) const;

 private:
  struct Leg {
    engine::Vec3 to;
    float seconds;
    float delay;
    bool hookCargo;  // the cargo is hooked on when this leg ends
  };
  void StartLoading();
  void WatchLoading();
  void LiftCargo();
  void RunLeg(size_t index);
  engine::Transform* camera_ = nullptr;  // the level camera while it watches the loading
  bool controlsPutAway_ = false;

  bool loading_ = false;  // the loading was started here (the crane may have no animator)
  bool lifted_ = false;   // the hook's round has been set going
  engine::Vec3 hookRest_{0};
  std::vector<Leg> legs_;
};

}  // namespace harbour

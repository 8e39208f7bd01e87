#pragma once
// The player's ship's trigger handler and its two docking sequences: collects stars,
// marks the level failed on touching another ship, and runs the door, passenger, freeze
// and hand-back chain at the pick-up pier (boarding) and at the destination (drop).
// One per level scene, on the ship tagged "Vehicle"; others reach it via Instance.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace harbour {

class ShipResponse : public engine::Component {
 public:
  // --- set in the scene (the sounds and Bobble are looked up when it starts)
  engine::Ref<engine::GameObject> DoorSetup;  // the gangway: slides out, stretched in height
  engine::Ref<engine::GameObject> DoorScale;  // the door leaf: slides and swings open
  engine::Ref<engine::GameObject> Bobble;     // carries the hull-bobbing effect
  engine::Ref<engine::AudioSource> Star_BGS;
  engine::Ref<engine::AudioSource> Door_BGS;
  engine::Ref<engine::AudioSource> Park_BGS;
  int PassengersIndex = 0;                   // hiding step hides passengers only when 1
  engine::Ref<engine::GameObject> CharsIn;   // the group that boards at the pick-up
  engine::Ref<engine::GameObject> CharsOut;  // the group that leaves at the destination
  // The passengers' way across this ship's gangway, from the ramp's tip to aboard; it moves
  // with the door, which opens on the side the pier is on.
  std::vector<engine::Ref<engine::Transform>> BoardingPath;

  // Seconds the brake gets to take the last of the way off before a parked ship is held.
  static constexpr float kEaseToRestSeconds = 1.2f;

  // --- class-wide, reset when it starts
  static ShipResponse* Instance;
  static bool ClimbUP;       // boarding under way: next DoorOpen schedules the hiding
  static bool DropDown;      // drop under way: next DoorOpen shows the passengers
  static bool Is_LevelComp;  // the level is won: keep the ship moored, ignore other ships

  void Start() override;
  void OnDestroyed() override;
  void OnTriggerEntered(engine::Collider& other) override;

  void Call_PassengersToClimb();
  void Call_PassengersToDrop();
  void DoorOpen();
  void DoorSound();
  void InvisibleChar();
  void DoorClose();
  void Move_ship();
  void Call_LevelWin();
  void FreezeShip();

 private:
  void CollectStar(engine::GameObject& star);
  void DoorCam(bool open);  // the follow camera (open) or the swipe camera
  void FaceDoorToPier();
  bool dropped_ = false;  // the passengers have been set down: nobody left aboard to hide
  engine::Rigidbody* body() const;
};

}  // namespace harbour

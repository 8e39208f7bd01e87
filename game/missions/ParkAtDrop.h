#pragma once
// The destination pier's parking volume: both hull sensors inside, confirmed one second
// later, with an on-screen progress bar; then drops the passengers and leads to the win
// (or to the continue page when stars are missing).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace harbour {

class ParkAtDrop : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> my_ship;  // found by the tag "Vehicle" when it starts
  bool ShipFront = false;
  bool ShipBack = false;
  engine::Ref<engine::GameObject> BarSliderBg;  // "ParkCheck_UI", the parking panel
  engine::Ref<engine::GameObject> ProgressBar;  // "ProgressBar", an image's fill amount

  void OnCreated() override;
  void Start() override;
  void OnTriggerStays(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;

  void ParkCheck();

 private:
  void SetFill(float amount);
  void ShowPanel(bool shown);
};

}  // namespace harbour

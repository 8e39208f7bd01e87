#pragma once
// The destination pier's parking volume: both hull sensors inside at a crawl, confirmed one
// second later, with an on-screen progress bar; then eases the ship to rest, drops the
// passengers and leads to the win. Without all stars it opens the continue page instead and
// stays, to take the ship again once it has left and come back.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

#include <string>

#include "game/missions/HullSensors.h"

namespace engine {
class Text;
}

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
  void SetLabel(const std::string& text);

  HullSensors sensors_;
  engine::Text* label_ = nullptr;  // the panel's caption
  std::string parkingLabel_;       // its scene text, shown while the ship is slow enough
  bool waitForLeave_ = false;      // a drop without all stars: the ship must leave first
  bool ashore_ = false;            // the passengers have already walked off here
};

}  // namespace harbour

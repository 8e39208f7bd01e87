#pragma once
// The names by which code finds scenes, tagged objects, named objects and resources.
// Scene data must use exactly these.
namespace harbour {

namespace scenes {
inline constexpr const char* kMenu = "MenuScene";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kTransport = "Transport";
inline constexpr const char* kPassengers = "Passengers";
inline constexpr const char* kShipSelectTransport = "ShipSelectT";
inline constexpr const char* kShipSelectPassenger = "ShipSelectP";
inline constexpr const char* kShipSelect = "ShipSelect";
inline constexpr const char* kShipSelection = "ShipSelection";
inline constexpr const char* kAllLevels = "AllLevels";
}  // namespace scenes

namespace tags {
inline constexpr const char* kVehicle = "Vehicle";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kAiShip = "AI_SHIP";
inline constexpr const char* kPickUp = "PICKUP";
inline constexpr const char* kDrop = "DROP";
inline constexpr const char* kRing = "Ring";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kBorder = "Border";
inline constexpr const char* kPassenger = "Passenger";
inline constexpr const char* kSteer = "Steer";
inline constexpr const char* kGearBox = "GearBox";
inline constexpr const char* kDoor = "Door";
inline constexpr const char* kTarget = "Target";
inline constexpr const char* kPath = "Path";
inline constexpr const char* kAiCars = "AIcars";
inline constexpr const char* kMainBus = "mainBus";
inline constexpr const char* kTurnToFinal = "Wp1";    // a shuttle heads for its far end
inline constexpr const char* kTurnToInitial = "Wp2";  // a shuttle heads back
}  // namespace tags

namespace resources {
inline constexpr const char* kClickSound = "BUTTON";
inline constexpr const char* kStarEffect = "Yellow_Stars";
inline constexpr const char* kHitEffect = "Fire1";
inline constexpr const char* kAdvertCard = "AdvertCard";
}  // namespace resources

}  // namespace harbour

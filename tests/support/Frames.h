#pragma once
// Game tests run headless on a fixed frame time: the platform services of a headless run
// in the world, then whole frames of kDt.
namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace testing_support {

inline constexpr double kDt = 1.0 / 60;

// Runs whole frames of kDt for `seconds` of game time (rounded to the nearest frame).
void Run(engine::World& world, double seconds);

// Adds what a headless run of the game has: the interface, physics, tweens and the ads.
void InstallHeadlessPlatform(engine::World& world);

// The player's ship as levels have it at its core: tagged "Vehicle", on a kinematic rigid
// body that gravity leaves alone. Tests add the sensors and parts they need.
engine::GameObject& AddPlayerShip(engine::World& world, const char* name = "Ship");

}  // namespace testing_support

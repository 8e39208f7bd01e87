/*
 * Times 1000 frames of a kinematic ship flying through rows of trigger spheres while crates drop
 * onto a floor, then prints the total and the number of triggers entered. No result is checked, so
 * the timing cannot fail the test.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
using namespace engine;
struct Count : Component { int n = 0; void OnTriggerEntered(Collider&) override { ++n; } };
void RunScene(int crates, int stars) {
  World w; w.AddSystem<PhysicsWorld>();
  for (int i = 0; i < stars; ++i) { auto& s = w.CreateObject("Star"); s.transform.SetPosition({float(i % 25) * 4, 0, float(i / 25) * 4}); s.AddComponent<SphereCollider>()->isTrigger = true; }
  for (int i = 0; i < crates; ++i) { auto& d = w.CreateObject("Crate"); d.transform.SetPosition({float(i)*3, 5, 50}); d.AddComponent<BoxCollider>(); d.AddComponent<Rigidbody>(); }
  auto& floor = w.CreateObject("Floor"); floor.transform.SetPosition({50,-1,50}); floor.AddComponent<BoxCollider>()->size = {200,1,200};
  auto& ship = w.CreateObject("Ship"); ship.AddComponent<BoxCollider>()->size = {1,1,2}; ship.AddComponent<Rigidbody>()->isKinematic = true;
  // The counter sits on the ship's body and hears this sensor's contacts as well as the hull's, so
  // one star can add two to n.
  auto& front = w.CreateObject("ShipFront", &ship); front.transform.SetLocalPosition({0,0,1}); front.AddComponent<BoxCollider>()->isTrigger = true;
  auto* c = ship.AddComponent<Count>();
  // Building the scene is not timed, but the first frame's work on the new objects is.
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) { ship.transform.SetPosition({float(i) * 0.1f, 0, float(i) * 0.08f}); w.Frame(0.02); }
  auto t1 = std::chrono::steady_clock::now();
  printf("crates %d stars %d: 1000 steps: %.2f ms, entered %d\n", crates, stars, std::chrono::duration<double, std::milli>(t1 - t0).count(), c->n);
}
// The first run less the second gives the cost of the crates, the second less the third that of
// the stars.
TEST(PhysicsTmp, Scale) { RunScene(20, 500); RunScene(0, 500); RunScene(0, 0); }

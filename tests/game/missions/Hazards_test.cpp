// Stars, hazards and the bridge, each on a tiny scene in memory with real trigger volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/missions/BridgeTriger.h"
#include "game/missions/Trig_LC.h"
#include "game/missions/staranim.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::Vec3;

namespace {

using testing_support::kDt;

// A harbour with the player's ship at the origin, a level manager with its steering
// controls and continue page, and the crash sound; hazards and stars are added per test.
struct Harbour : ::testing::Test {
  // The world is a plain member, so every test gets a new one, constructed before SetUp resets the
  // static fields. Unlike the docking fixture, this one is not rebuilt within a test.
  engine::World world{HARBOUR_DEFAULT_ASSETS};
  engine::GameObject* ship = nullptr;
  ShipController* controller = nullptr;
  GameManager* manager = nullptr;
  engine::GameObject* continuePage = nullptr;
  engine::GameObject* steering = nullptr;
  engine::AudioSource* crash = nullptr;

  void SetUp() override {
    testing_support::ResetClassFields();
    engine::PrefStore::OpenInMemory();
    Trig_LC::IsHit = true;  // left over from an earlier level: a hazard's start clears it
    // This static reference would otherwise carry over from an earlier test, and one test below
    // expects it to be empty.
    GameManager::AI_Ship.reset();
    testing_support::InstallHeadlessPlatform(world);

    manager = world.CreateObject("GameManager").AddComponent<GameManager>();
    continuePage = &world.CreateObject("ContinuePage");
    steering = &world.CreateObject("SteerWheel");
    manager->ContinuePage = continuePage;
    manager->mySteer_Slider = {steering};
    continuePage->SetActive(false);
    crash = world.CreateObject("Hit_BGS").AddComponent<engine::AudioSource>();
    crash->clip = "Hit";

    ship = &testing_support::AddPlayerShip(world);
    ship->AddComponent<engine::BoxCollider>();
    controller = ship->AddComponent<ShipController>();
  }

  // The size is applied as the object's scale, not as the collider's size, so children inherit it.
  // The star test allows for this when it sizes its ring.
  engine::GameObject& Volume(const char* name, Vec3 at, Vec3 size = Vec3(2)) {
    auto& o = world.CreateObject(name);
    o.transform.SetLocalPosition(at);
    o.transform.SetLocalScale(size);
    o.AddComponent<engine::BoxCollider>()->isTrigger = true;
    return o;
  }
  Trig_LC* Hazard(const char* name, Vec3 at) { return Volume(name, at).AddComponent<Trig_LC>(); }
  void Run(double seconds) { testing_support::Run(world, seconds); }
  // Counts flames by the exact name "Fire1" among the root objects, so it relies on effects being
  // created without a parent and keeping their prefab's name.
  int Effects() const {
    int n = 0;
    for (auto* o : world.Roots())
      if (o->name == "Fire1") ++n;
    return n;
  }
};

TEST_F(Harbour, HitStopsEverythingOffersTheContinueAndBurnsForFiveSeconds) {
  auto* hazardShip = &Volume("AIShip", {0, 0, 20});
  hazardShip->tag = "AI_SHIP";
  hazardShip->AddComponent<Trig_LC>();
  auto* aiBody = hazardShip->AddComponent<engine::Rigidbody>();
  // Without gravity the other ship stays in place until the player arrives, and the later
  // kinematic check is about the hit alone.
  aiBody->useGravity = false;
  auto* orbit = world.CreateObject("Camera").AddComponent<CraneCameraControl>();
  // Set to false first so that the true value after the hit can only come from the hit.
  orbit->islevelFial = false;
  world.Frame(kDt);
  EXPECT_FALSE(Trig_LC::IsHit) << "cleared when the hazard starts";
  EXPECT_FALSE(continuePage->activeSelf());

  // The ship stops at z 19 while the hazard is at 20. The flames are expected at 19, which shows
  // they are placed at the player's ship and not at the hazard.
  ship->transform.SetLocalPosition({0, 0, 19});
  world.Frame(kDt);
  EXPECT_TRUE(Trig_LC::IsHit);
  EXPECT_TRUE(crash->isPlaying());
  EXPECT_TRUE(orbit->islevelFial) << "the orbit camera circles the wreck";
  EXPECT_FALSE(steering->activeSelf()) << "steering and throttle hidden";
  EXPECT_TRUE(aiBody->isKinematic) << "the other ship stops";
  EXPECT_EQ(GameManager::AI_Ship.get(), hazardShip);
  EXPECT_FALSE(controller->enabled()) << "the ship no longer answers the controls";
  EXPECT_TRUE(continuePage->activeSelf());

  ASSERT_EQ(Effects(), 1);
  engine::GameObject* fire = nullptr;
  for (auto* o : world.Roots())
    if (o->name == "Fire1") fire = o;
  EXPECT_NEAR(fire->transform.position().y, ship->transform.position().y + 3, 1e-4);
  EXPECT_NEAR(fire->transform.position().z, 19, 1e-4);
  EXPECT_NE(fire->GetComponent<engine::ParticleEmitter>(), nullptr);
  // The frame of the hit plus 4.9 s is still inside the 5 s lifetime, and another 0.2 s goes past
  // it.
  Run(4.9);
  EXPECT_EQ(Effects(), 1);
  Run(0.2);
  EXPECT_EQ(Effects(), 0) << "the flames are gone after 5 s";
}

TEST_F(Harbour, OnlyThePlayersShipSetsOffAHazard) {
  Hazard("Rock", {0, 0, 20});
  auto& other = world.CreateObject("OtherShip");
  other.tag = "AI_SHIP";
  other.AddComponent<engine::BoxCollider>();
  // The other vessel has a collider and a ShipController just like the player's, so neither of
  // these may be what makes a hazard react.
  auto* otherController = other.AddComponent<ShipController>();
  other.transform.SetLocalPosition({0, 0, 40});
  world.Frame(kDt);
  other.transform.SetLocalPosition({0, 0, 20});
  Run(0.5);
  EXPECT_FALSE(Trig_LC::IsHit);
  EXPECT_FALSE(continuePage->activeSelf());
  EXPECT_TRUE(otherController->enabled());
  EXPECT_FALSE(GameManager::AI_Ship);
  EXPECT_TRUE(steering->activeSelf());
  EXPECT_EQ(Effects(), 0);
}

// A first hit must not block a second one in the same step. Both rocks raise flames, and AI_Ship
// ends up with RockB because the later hit overwrites the earlier one.
TEST_F(Harbour, TwoHazardsInOneStepBothOpenTheContinueAndTheLaterIsKept) {
  Hazard("RockA", {0, 0, 20});
  auto* later = Hazard("RockB", {0, 0, 21});
  world.Frame(kDt);
  // Halfway between the rocks, so that one move enters both volumes.
  ship->transform.SetLocalPosition({0, 0, 20.5f});
  world.Frame(kDt);
  EXPECT_TRUE(continuePage->activeSelf());
  EXPECT_EQ(GameManager::AI_Ship.get(), &later->gameObject());
  EXPECT_EQ(Effects(), 2) << "each hazard raises its own flames";
}

TEST_F(Harbour, AWonLevelIsNotReopenedByALaterHit) {
  Hazard("Rock", {0, 0, 20});
  world.Frame(kDt);
  // The flag is set directly, without playing a win. The hit must be turned away before it changes
  // anything, so even IsHit stays false.
  StaticVariables::sv_levelComplete = true;
  ship->transform.SetLocalPosition({0, 0, 20});
  world.Frame(kDt);
  EXPECT_FALSE(Trig_LC::IsHit);
  EXPECT_FALSE(continuePage->activeSelf());
  EXPECT_TRUE(controller->enabled());
}

// Times count from the moment the ship enters the star: a 0.1 s wait, a 1 s rise and shrink, and
// the switch-off at 1.5 s.
TEST_F(Harbour, StarRisesShrinksAndIsSwitchedOffAfterOneAndAHalfSeconds) {
  auto& star = Volume("Star", {0, 0, 20});
  auto& ring = world.CreateObject("Ring", &star);
  star.AddComponent<staranim>()->ring = &ring;
  ring.transform.SetLocalScale(Vec3(0.5f));  // the volume's scale of 2 makes it 1 in the world
  world.Frame(kDt);

  auto& boat = world.CreateObject("NotPlayer");  // a non-player passing through does nothing
  boat.AddComponent<engine::BoxCollider>();
  boat.transform.SetLocalPosition({0, 0, 20});
  Run(0.5);
  EXPECT_EQ(ring.transform.localPosition().y, 0);
  EXPECT_TRUE(ring.activeSelf());

  ship->transform.SetLocalPosition({0, 0, 20});
  world.Frame(kDt);
  Run(0.1);
  EXPECT_NEAR(ring.transform.localPosition().y, 0, 0.2) << "it waits 0.1 s";
  // About 0.6 s after the pass, the animation has run for 0.5 s of its 1 s. That gives half the
  // height, 8 * 0.5 = 4, and half the scale, 0.5 * 0.5 = 0.25. The tolerances absorb the extra
  // frame.
  Run(0.5);
  EXPECT_NEAR(ring.transform.localPosition().y, 4, 0.3) << "linear rise to 8 in 1 s";
  EXPECT_NEAR(ring.transform.localScale().x, 0.25f, 0.03);
  // At about 1.15 s the rise has ended, but the ring must stay active until 1.5 s.
  Run(0.55);
  EXPECT_NEAR(ring.transform.localPosition().y, 8, 1e-4);
  EXPECT_NEAR(ring.transform.localScale().x, 0, 1e-4);
  EXPECT_TRUE(ring.activeSelf());
  Run(0.4);
  EXPECT_FALSE(ring.activeSelf()) << "switched off 1.5 s after the pass";
}

TEST_F(Harbour, BridgeOpensForAnyShip) {
  auto& bridge = Volume("Bridge", {0, 0, 30}, {10, 4, 2});
  auto* gates = bridge.AddComponent<BridgeTriger>();
  auto& leaf1 = world.CreateObject("Leaf1");
  auto& leaf2 = world.CreateObject("Leaf2");
  // The second leaf faces the opposite way, so the opening has to work from a heading other than
  // 0.
  leaf2.transform.SetLocalEulerAngles({0, 180, 0});
  gates->bridgeGate_1 = &leaf1;
  gates->bridgeGate_2 = &leaf2;
  auto& other = world.CreateObject("Ferry");
  // A tag other than the player's, since the bridge must open for any ship while hazards and stars
  // ignore this one.
  other.tag = "AI_SHIP";
  other.AddComponent<engine::BoxCollider>();
  other.transform.SetLocalPosition({0, 0, 60});
  world.Frame(kDt);
  Run(1);
  EXPECT_NEAR(leaf1.transform.eulerAngles().z, 0, 1e-3) << "closed until something comes";

  other.transform.SetLocalPosition({0, 0, 30});
  world.Frame(kDt);
  Run(0.45);
  EXPECT_NEAR(leaf1.transform.eulerAngles().z, 0, 1e-3) << "half a second before it moves";
  Run(21);
  for (auto* leaf : {&leaf1, &leaf2}) {
    // Compares where the leaf's x axis points instead of its Euler angles, which can come back as
    // a different but equivalent triple near -90.
    Vec3 up = leaf->transform.rotation() * Vec3(1, 0, 0);
    Vec3 want = engine::EulerToQuat({0, leaf == &leaf1 ? 0.0f : 180.0f, -90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(glm::length(up - want), 0, 1e-3) << leaf->name << " raised to z -90, heading kept";
  }
}

TEST(HazardEffects, BothEffectsAreParticleBurstsOfTheirPresets) {
  engine::World world{HARBOUR_DEFAULT_ASSETS};
  for (auto [name, preset] : {std::pair{"Fire1", "fire"}, std::pair{"Yellow_Stars", "stars"}}) {
    engine::GameObject* fx = world.Instantiate(world.Prefab(name), Vec3(0, 3, 0), engine::Quat(1, 0, 0, 0));
    // Both ASSERT checks stop the test before a null pointer is used on the lines after them.
    ASSERT_NE(fx, nullptr) << name;
    auto* emitter = fx->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr) << name;
    EXPECT_EQ(emitter->preset, preset);
  }
}

TEST(HazardEffects, AMissingEffectOrSoundNeverStopsTheHit) {
  engine::World bare;  // no assets at all: no "Fire1" to load, no "Hit_BGS", no level manager
  testing_support::InstallHeadlessPlatform(bare);
  auto& rock = bare.CreateObject("Rock");
  rock.AddComponent<engine::BoxCollider>()->isTrigger = true;
  rock.AddComponent<Trig_LC>();
  auto& boat = bare.CreateObject("Boat");
  // The tag alone makes this the player's ship for the hazard; the boat has no ShipController, so
  // the hit must also cope with having none to switch off.
  boat.tag = "Vehicle";
  boat.AddComponent<engine::BoxCollider>();
  boat.transform.SetLocalPosition({0, 0, 10});
  // The hazard's start clears IsHit in this frame, so the true value below comes from this hit and
  // not from an earlier test.
  bare.Frame(kDt);
  boat.transform.SetLocalPosition({0, 0, 0});
  EXPECT_NO_THROW(bare.Frame(kDt));
  EXPECT_TRUE(Trig_LC::IsHit);
  EXPECT_EQ(GameManager::AI_Ship.get(), &rock);
}

}  // namespace

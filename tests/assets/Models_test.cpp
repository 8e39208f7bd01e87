// The committed models: every .glb under assets/models loads and draws, and the player's
// ships are where the ship screens and the berths expect them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/ModelCache.h"

using namespace engine;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(HARBOUR_SOURCE_DIR) / "assets";

// The ship screens, in screen order.
const std::vector<std::string> kPassengerShips = {"Ferry",     "WaterBus",     "Catamaran",   "PaddleSteamer",
                                                  "Hydrofoil", "RiverCruiser", "CruiseLiner", "Yacht",
                                                  "TourBoat",  "ClassicLiner"};
// The cargo fleet: the first four on the cargo ship screen, all ten in the showroom.
const std::vector<std::string> kCargoShips = {"Feeder",    "Coaster", "SupplyShip",  "LandingCraft", "CargoTanker",
                                              "HeavyLift", "Reefer",  "BulkCarrier", "RoRo",         "Icebreaker"};

TEST(CommittedModels, EveryFileLoadsAndHasSomethingToDraw) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "models")) {
    if (entry.path().extension() != ".glb") continue;
    ++files;
    std::string name = std::filesystem::relative(entry.path(), kAssets / "models").replace_extension().string();
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(ModelCache::CheckName(name));
    std::shared_ptr<const ModelPart> whole;
    ASSERT_NO_THROW(whole = ModelCache::Get().Part(kAssets, name, "", {}));
    EXPECT_GT(whole->triangles(), 10u);
    EXPECT_LT(whole->triangles(), 20000u) << "a phone draws dozens of these a frame";
    EXPECT_GT(whole->radius, 0.1f);
    EXPECT_LT(whole->radius, 200.0f);
    for (const PartBatch& b : whole->batches) EXPECT_EQ(b.indexCount % 3, 0u);
  }
  EXPECT_GE(files, int(kPassengerShips.size() + kCargoShips.size()));
}

TEST(CommittedModels, PlayerShipsFitTheBerthAndPassengerShipsHaveTheirDoor) {
  for (const std::string& ship : kPassengerShips) {
    SCOPED_TRACE(ship);
    auto model = ModelCache::Get().Load(kAssets, "ships/" + ship);
    int door = model->FindNode("Door");
    ASSERT_GE(door, 0);
    Vec3 hinge(model->NodeToModel(door)[3]);
    EXPECT_NEAR(hinge.x, 3.55f, 0.01f);
    EXPECT_NEAR(hinge.y, 1.64f, 0.01f);
    EXPECT_NEAR(hinge.z, 1.0f, 0.01f);
    auto whole = ModelCache::Get().Part(kAssets, "ships/" + ship, "", {});
    EXPECT_LT(whole->boundsMax.z - whole->boundsMin.z, 23.0f);
    EXPECT_LT(whole->boundsMax.x - whole->boundsMin.x, 9.5f);  // a paddle steamer's boxes stand out
    EXPECT_LT(whole->boundsMin.y, 0.0f) << "the hull reaches below the waterline";
  }
  for (const std::string& ship : kCargoShips) {
    SCOPED_TRACE(ship);
    auto whole = ModelCache::Get().Part(kAssets, "ships/" + ship, "", {});
    EXPECT_NEAR(whole->boundsMax.z - whole->boundsMin.z, 26.0f, 1.6f);
    EXPECT_LT(whole->boundsMax.x - whole->boundsMin.x, 9.0f);  // bridge wings may reach past the hull
  }
}

}  // namespace

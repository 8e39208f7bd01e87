#pragma once
// Small glTF binary files put together in code, for tests of the model loader and of the
// scenes that name models: one triangle shared by a ship's hull, its door and two wheels,
// and every part of the file open to breaking.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

// A .glb from its JSON chunk and its binary chunk.
std::vector<std::uint8_t> Glb(const nlohmann::json& gltf, const std::vector<std::uint8_t>& bin);

// Nodes "Ship" (the root, mesh "Hull"), and below it "Door" at (1, 2, 3) with the "Paint"
// material, "WheelL" and "WheelR" sharing the mesh "Wheel". The triangle is (0,0,0)
// (1,0,0) (0,1,0), facing +Z, in glTF's frame.
struct GlbFixture {
  nlohmann::json gltf;
  std::vector<std::uint8_t> bin;

  GlbFixture();
  // Gives the hull a 2 x 2 picture (red, green, blue, white) through a UV set of its own.
  GlbFixture& WithPicture();
  std::vector<std::uint8_t> Bytes() const { return Glb(gltf, bin); }
  void Write(const std::filesystem::path& file) const;  // creates the folders
};

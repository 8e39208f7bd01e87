/*
 * Builds small binary glTF models for tests. The fixture keeps a JSON description next to the
 * binary data it refers to, and Glb packs the two into one container. Offsets and lengths in the
 * JSON are plain numbers, so a change to the binary data needs a matching change there, as
 * WithPicture makes when it adds a texture.
 */
#include "tests/support/Glb.h"

#include <cstring>
#include <fstream>
#include <string>

#include <stb/stb_image_write.h>

using nlohmann::json;

// Both chunks are padded to a multiple of four before their sizes are taken, as the format
// requires. The JSON is padded with spaces, which a parser skips, and the binary data with zeros.
std::vector<std::uint8_t> Glb(const json& gltf, const std::vector<std::uint8_t>& bin) {
  std::string text = gltf.dump();
  while (text.size() % 4) text += ' ';
  std::vector<std::uint8_t> data = bin;
  while (data.size() % 4) data.push_back(0);
  std::vector<std::uint8_t> out;
  // Writes the low byte first whatever the byte order of the machine, as glTF requires.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  for (char c : std::string("glTF")) out.push_back(std::uint8_t(c));
  u32(2);
  // The total counts the 12-byte file header and 8 bytes of header per chunk. Without binary data
  // the second chunk is left out here and below, so the total still matches.
  u32(std::uint32_t(12 + 8 + text.size() + (data.empty() ? 0 : 8 + data.size())));
  u32(std::uint32_t(text.size()));
  u32(0x4E4F534A);  // JSON
  for (char c : text) out.push_back(std::uint8_t(c));
  if (!data.empty()) {
    u32(std::uint32_t(data.size()));
    u32(0x004E4942);  // BIN
    for (std::uint8_t b : data) out.push_back(b);
  }
  return out;
}

namespace {
// Every primitive uses accessors 0 to 2, so all meshes share one triangle. A negative material
// leaves the key out, which means the default material in glTF.
json Primitive(int material) {
  json p = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}};
  if (material >= 0) p["material"] = material;
  return p;
}
}  // namespace

GlbFixture::GlbFixture() {
  const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  // The triangle needs three indices, 6 bytes; the fourth fills up to 8, so the data ends on a
  // multiple of four at 80 bytes.
  const std::uint16_t indices[] = {0, 1, 2, 0};
  bin.resize(sizeof positions + sizeof normals + sizeof indices);
  std::memcpy(bin.data(), positions, sizeof positions);
  std::memcpy(bin.data() + 36, normals, sizeof normals);
  std::memcpy(bin.data() + 72, indices, sizeof indices);
  gltf = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes",
       {{{"name", "Ship"}, {"mesh", 0}, {"children", {1, 2, 3}}},
        {{"name", "Door"}, {"mesh", 1}, {"translation", {1, 2, 3}}},
        {{"name", "WheelL"}, {"mesh", 2}, {"translation", {-1, 0, 0}}},
        {{"name", "WheelR"}, {"mesh", 2}, {"translation", {1, 0, 0}}}}},
      {"meshes",
       {{{"name", "Hull"}, {"primitives", {Primitive(0)}}},
        {{"name", "Door"}, {"primitives", {Primitive(1)}}},
        {{"name", "Wheel"}, {"primitives", {Primitive(-1)}}}}},
      {"materials",
       {{{"name", "Hull"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {0.5, 0.5, 0.5, 1}}, {"metallicFactor", 0.25}, {"roughnessFactor", 0.75}}}},
        {{"name", "Paint"}}}},
      {"buffers", {{{"byteLength", bin.size()}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
        {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
        {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 6}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
  };
}

GlbFixture& GlbFixture::WithPicture() {
  auto align = [this] {
    while (bin.size() % 4) bin.push_back(0);
  };
  // The new data starts on a four-byte boundary, which float accessors need. On the plain fixture
  // the coordinates go to offset 80 and the picture to 104.
  align();
  const float uvs[] = {0, 0, 1, 0, 0, 1};
  size_t uvAt = bin.size();
  bin.resize(bin.size() + sizeof uvs);
  std::memcpy(bin.data() + uvAt, uvs, sizeof uvs);
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        // Appends, so the picture comes out whole even if the writer delivers it in several
        // pieces.
        auto* v = static_cast<std::vector<std::uint8_t>*>(out);
        v->insert(v->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &png, 2, 2, 4, pixels, 8);
  size_t pngAt = bin.size();
  bin.insert(bin.end(), png.begin(), png.end());
  align();
  // The constructor stored the old size as a number, so it has to be set again after the data has
  // grown.
  gltf["buffers"][0]["byteLength"] = bin.size();
  gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", uvAt}, {"byteLength", sizeof uvs}});
  gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", pngAt}, {"byteLength", png.size()}});
  // The two views were added last, coordinates before picture, so on the plain fixture they are
  // numbers 3 and 4 of five.
  size_t views = gltf["bufferViews"].size();
  gltf["accessors"].push_back({{"bufferView", views - 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}});
  gltf["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = gltf["accessors"].size() - 1;
  gltf["images"] = {{{"bufferView", views - 1}, {"mimeType", "image/png"}}};
  gltf["textures"] = {{{"source", 0}}};
  gltf["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
  return *this;
}

void GlbFixture::Write(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  std::vector<std::uint8_t> bytes = Bytes();
  // Binary mode keeps a platform from translating newline bytes inside the model.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/*
 * Turns the bytes of a glTF binary into a Model, and a Model into parts a renderer can upload.
 * ParseModel lets TinyGLTF unpack the container, then converts pictures, materials, meshes and
 * nodes in that order, so that each step can check its references against what is already read.
 * BuildPart walks the node tree into a sorted list of pieces with batches and bounds, and
 * ModelPart::Geometry later walks the same list in the same order to fill the buffers those
 * batches index. Both call KeepVertices first, because ReleaseVertices may have emptied the
 * primitives that the pieces point at. Trouble with a file or a node name is reported by throwing
 * ModelError.
 */
#include "engine/render/Model.h"

#include <stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// 64 MiB. LoadModelFile applies it before it allocates; ParseModel takes bytes already in memory
// and does not look at it.
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr size_t kMaxVertices = 1u << 22;  // per primitive; our models have a few thousand
// Decoded pictures take four bytes a pixel, so one at this limit is 4096 * 4096 * 4 bytes, or 64
// MiB.
constexpr int kMaxPictureSide = 4096;

// Pictures and parts draw from this one counter. It starts at 1 because 0 is what both hold before
// they are given an id, and it is atomic so that two threads do not draw the same number.
std::uint32_t NextId() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

std::mutex gVerticesLock;  // guards every model's vertices while they go or come back

// Files a model may not reach: a .glb carries everything it needs.
// Every outside name "exists", so the read below is reached and refuses it by name.
bool AnyFileExists(const std::string&, void*) { return true; }
// Handing the path back unchanged keeps the name as the file wrote it, so NoRead's message quotes
// something the model's maker will recognise.
std::string SameName(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "refers to the outside file \"" + path + "\"; a model must be self-contained";
  return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Pictures are measured before they are decoded, so a file claiming a huge one costs nothing.
bool DecodePicture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void*) {
  // Reads just the picture's header. The size test below has to come before stbi_load_from_memory,
  // which allocates for the whole picture.
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
    if (err) *err += "picture " + std::to_string(index) + " is not a picture it can read";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    if (err)
      *err +=
          "picture " + std::to_string(index) + " is larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds, while `channels` still reports the file's
  // own count. That is why `component` is set to 4 below and not to `channels`; ReadPicture
  // refuses anything else.
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
  if (!pixels) {
    if (err) *err += "picture " + std::to_string(index) + " could not be decoded";
    return false;
  }
  image->width = w;
  image->height = h;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  // Copies the pixels into the image's own vector, so stb's buffer can be freed straight after.
  image->image.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return true;
}

// Typed reads from an accessor, every offset checked against its buffer.
class AccessorReader {
 public:
  // Resolves accessor, buffer view and buffer in turn. Each index is tested before it is used, and
  // since Fail does not return, later lines may rely on the earlier tests. The reader keeps a
  // pointer into the model's buffer, so it must not outlive `m`.
  AccessorReader(const tinygltf::Model& m, int index, const std::string& what) : what_(what) {
    if (index < 0 || size_t(index) >= m.accessors.size()) Fail("names no accessor");
    const tinygltf::Accessor& a = m.accessors[size_t(index)];
    if (a.sparse.isSparse) Fail("uses a sparse accessor, which models here do not");
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) Fail("has no buffer view");
    const tinygltf::BufferView& view = m.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size()) Fail("has no buffer");
    const std::vector<unsigned char>& buffer = m.buffers[size_t(view.buffer)].data;
    components_ = tinygltf::GetNumComponentsInType(std::uint32_t(a.type));
    componentBytes_ = tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    if (components_ <= 0 || componentBytes_ <= 0) Fail("has an unknown element type");
    componentType_ = a.componentType;
    normalized_ = a.normalized;
    count_ = a.count;
    size_t element = size_t(components_) * size_t(componentBytes_);
    // A stride of 0 means the elements are packed end to end: three floats give 12 bytes from one
    // to the next. Interleaved vertices state a larger stride.
    stride_ = view.byteStride ? view.byteStride : element;
    // The offset is compared first so that the subtraction cannot wrap below zero. In a buffer of
    // 100 bytes, a view starting at 90 may be at most 10 long.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
      Fail("has a buffer view outside its buffer");
    if (count_ > 0) {
      size_t need = a.byteOffset + stride_ * (count_ - 1) + element;
      if (stride_ < element || a.byteOffset > view.byteLength || need > view.byteLength)
        Fail("reads past the end of its buffer view");
    }
    data_ = buffer.data() + view.byteOffset + a.byteOffset;
  }

  size_t count() const { return count_; }
  int components() const { return components_; }
  bool isFloat() const { return componentType_ == TINYGLTF_COMPONENT_TYPE_FLOAT; }
  // Unsigned types alone, as these are what Index can return; ReadPrimitive asks this before it
  // reads any index.
  bool isInteger() const {
    return componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
           componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
  }

  // Component c of element i as a number; normalised integers map to 0..1 (or -1..1).
  float Float(size_t i, int c) const {
    const unsigned char* p = data_ + stride_ * i + size_t(c) * size_t(componentBytes_);
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied bytewise because the address comes from offsets in the file and need not be
        // aligned for a float. The 16-bit and 32-bit reads do the same.
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized_ ? float(*p) / 255.0f : float(*p);
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        // A signed byte reaches one step further down than up: -128 / 127 is about -1.008, so the
        // result is held at -1. Shorts have the same case at -32768.
        return normalized_ ? std::max(float(std::int8_t(*p)) / 127.0f, -1.0f) : float(std::int8_t(*p));
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t u;
        std::memcpy(&u, p, 2);
        return normalized_ ? float(u) / 65535.0f : float(u);
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t s;
        std::memcpy(&s, p, 2);
        return normalized_ ? std::max(float(s) / 32767.0f, -1.0f) : float(s);
      }
      default:
        return float(Index(i));
    }
  }

  std::uint32_t Index(size_t i) const {
    const unsigned char* p = data_ + stride_ * i;
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t u;
        std::memcpy(&u, p, 2);
        return u;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t u;
        std::memcpy(&u, p, 4);
        return u;
      }
      default:
        Fail("holds indices that are not unsigned integers");
    }
  }

  // Puts the reader's subject before the message, and ParseModel later puts the file's label
  // before that: crate.glb: mesh "Lid" primitive 0 NORMAL does not match POSITION. Being noreturn,
  // it may also end a switch that has to return a value.
  [[noreturn]] void Fail(const std::string& message) const { throw ModelError(what_ + " " + message); }

 private:
  std::string what_;
  const unsigned char* data_ = nullptr;
  size_t count_ = 0, stride_ = 0;
  int components_ = 0, componentBytes_ = 0, componentType_ = 0;
  bool normalized_ = false;
};

// glTF colours are linear; the renderer lights colours as they are written in scene data
// ("#f3f3ee"), so model colours go back to that form.
float ToDisplay(float linear) {
  // The clamp drops anything brighter than 1. Below the threshold the curve is a straight line,
  // above it a power: 0.5 becomes about 0.735. Geometry uses this for red, green and blue but
  // leaves alpha as it is.
  linear = Clamp01(linear);
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// glTF's right-handed frame into the world's left-handed one: mirror X.
Vec3 Mirror(const Vec3& v) { return {-v.x, v.y, v.z}; }
// The mirror is its own inverse, so mirroring on both sides re-expresses the transform in the
// flipped frame: a move of (2, 0, 0) becomes (-2, 0, 0), while a scale stays as it was. Mirrored
// matrices still multiply correctly, since the two inner mirrors cancel, and NodeToModel depends
// on that.
Mat4 Mirror(const Mat4& m) {
  const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  return s * m * s;
}

// A node gives either a full matrix or separate translation, rotation and scale, with each absent
// one left at identity. Whichever it was, the result is checked for finite numbers and mirrored,
// so callers get a placement in the world's frame.
Mat4 NodeMatrix(const tinygltf::Node& n, const std::string& what) {
  Mat4 m(1);
  if (n.matrix.size() == 16) {
    // Both glTF and glm store matrices by column, so element c * 4 + r goes to m[c][r] without
    // transposing.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) m[c][r] = float(n.matrix[size_t(c * 4 + r)]);
  } else {
    Vec3 t(0), s(1);
    Quat q(1, 0, 0, 0);
    if (n.translation.size() == 3) t = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
    if (n.scale.size() == 3) s = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    // glTF writes a quaternion as x, y, z, w, but this constructor takes w first, hence index 3
    // leading.
    if (n.rotation.size() == 4)
      q = glm::normalize(Quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2])));
    // Read from right to left: a point is scaled, then turned, then moved.
    m = glm::translate(Mat4(1), t) * glm::mat4_cast(q) * glm::scale(Mat4(1), s);
  }
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) throw ModelError(what + " has a placement that is not a number");
  return Mirror(m);
}

ModelPrimitive ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& what) {
  // A mode of -1 is TinyGLTF's unset value, and glTF takes a primitive without a mode as
  // triangles.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
    throw ModelError(what + " is not made of triangles (mode " + std::to_string(p.mode) + ")");
  auto attribute = [&](const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  int positionAt = attribute("POSITION");
  if (positionAt < 0) throw ModelError(what + " has no POSITION");
  AccessorReader positions(m, positionAt, what + " POSITION");
  if (positions.components() != 3 || !positions.isFloat()) positions.Fail("is not three floats per vertex");
  // The position count sets the number of vertices; every other attribute read below must have
  // exactly as many elements. It is held against the limit before anything is allocated from it.
  size_t n = positions.count();
  if (n == 0) positions.Fail("is empty");
  if (n > kMaxVertices) positions.Fail("has more vertices than a model may have");

  ModelPrimitive out;
  out.material = p.material;
  out.vertices.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vec3 v(positions.Float(i, 0), positions.Float(i, 1), positions.Float(i, 2));
    if (!Finite(v)) positions.Fail("has a position that is not a number");
    out.vertices[i].position = Mirror(v);
  }
  if (int at = attribute("NORMAL"); at >= 0) {
    AccessorReader normals(m, at, what + " NORMAL");
    if (normals.count() != n || normals.components() != 3) normals.Fail("does not match POSITION");
    for (size_t i = 0; i < n; ++i) {
      Vec3 v(normals.Float(i, 0), normals.Float(i, 1), normals.Float(i, 2));
      float len = glm::length(v);
      // A normal that is zero or not finite becomes straight up instead of stopping the load,
      // unlike a bad position. Dividing by the length also undoes any scaling in the stored
      // values.
      out.vertices[i].normal = Finite(v) && len > 1e-8f ? Mirror(v / len) : Vec3(0, 1, 0);
    }
  }
  if (int at = attribute("TEXCOORD_0"); at >= 0) {
    AccessorReader uvs(m, at, what + " TEXCOORD_0");
    if (uvs.count() != n || uvs.components() != 2) uvs.Fail("does not match POSITION");
    for (size_t i = 0; i < n; ++i) out.vertices[i].uv = {uvs.Float(i, 0), uvs.Float(i, 1)};
  }
  if (int at = attribute("COLOR_0"); at >= 0) {
    AccessorReader colours(m, at, what + " COLOR_0");
    if (colours.count() != n || colours.components() < 3) colours.Fail("does not match POSITION");
    out.colors.resize(n);
    for (size_t i = 0; i < n; ++i)
      out.colors[i] = {colours.Float(i, 0), colours.Float(i, 1), colours.Float(i, 2),
                       colours.components() == 4 ? colours.Float(i, 3) : 1.0f};
  }

  if (p.indices >= 0) {
    AccessorReader idx(m, p.indices, what + " indices");
    if (idx.components() != 1 || !idx.isInteger()) idx.Fail("are not unsigned integers");
    // The vertex count, not the index count, picks the width: up to 65536 vertices the highest
    // number is 65535, which fits two bytes.
    out.indices.Resize(idx.count(), n);
    for (size_t i = 0; i < idx.count(); ++i) {
      std::uint32_t v = idx.Index(i);
      // Must come before Set, which cuts the value to 16 bits in the narrow form. With 4 vertices,
      // an index of 65537 would otherwise be stored as 1 and look valid.
      if (v >= n) idx.Fail("point past the last vertex");
      out.indices.Set(i, v);
    }
  } else {
    // Without an index list the vertices are taken in file order, so the numbers 0, 1, 2 and on
    // are written out. Later code then has one case to handle.
    out.indices.Resize(n, n);
    for (size_t i = 0; i < n; ++i) out.indices.Set(i, std::uint32_t(i));
  }
  if (out.indices.size() % 3 != 0) throw ModelError(what + " has a triangle list that does not come in threes");
  return out;
}

ModelMaterial ReadMaterial(const tinygltf::Model& m, const tinygltf::Material& src, const std::string& what) {
  ModelMaterial out;
  out.name = src.name;
  const auto& pbr = src.pbrMetallicRoughness;
  if (pbr.baseColorFactor.size() == 4)
    out.baseColor = {float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]), float(pbr.baseColorFactor[2]),
                     float(pbr.baseColorFactor[3])};
  out.metallic = Clamp01(float(pbr.metallicFactor));
  out.roughness = Clamp01(float(pbr.roughnessFactor));
  if (src.emissiveFactor.size() == 3) {
    Vec3 e(float(src.emissiveFactor[0]), float(src.emissiveFactor[1]), float(src.emissiveFactor[2]));
    // Glow is one number relative to the base colour, so the hue of the emission is not kept. An
    // emission of 0.5 over a brightest base channel of 0.25 gives 2. The 0.05 floor avoids
    // dividing by zero on black: 1 / 0.05 is 20, which the clamp brings to 4.
    float base = std::max({out.baseColor.r, out.baseColor.g, out.baseColor.b, 0.05f});
    out.glow = std::clamp(std::max({e.x, e.y, e.z}) / base, 0.0f, 4.0f);
  }
  if (int t = pbr.baseColorTexture.index; t >= 0) {
    if (size_t(t) >= m.textures.size()) throw ModelError(what + " names a texture the file does not have");
    int source = m.textures[size_t(t)].source;
    if (source < 0 || size_t(source) >= m.images.size()) throw ModelError(what + " has a texture without a picture");
    // A vertex carries a single UV pair, filled from TEXCOORD_0, so a texture that reads another
    // set has nothing to use.
    if (pbr.baseColorTexture.texCoord != 0) throw ModelError(what + " reads its texture through a second UV set");
    out.picture = source;
  }
  // The other alpha modes, OPAQUE and MASK, both leave this false.
  out.blend = src.alphaMode == "BLEND";
  out.doubleSided = src.doubleSided;
  // The rfind with position 0 tests for a prefix. "Paint.Red" matches and "Painted" does not,
  // because the dot is part of it.
  out.paint = src.name == "Paint" || src.name.rfind("Paint.", 0) == 0;
  for (float f : {out.baseColor.r, out.baseColor.g, out.baseColor.b, out.baseColor.a, out.metallic, out.roughness})
    if (!std::isfinite(f)) throw ModelError(what + " has a factor that is not a number");
  return out;
}

ModelPicture ReadPicture(const tinygltf::Image& image, const std::string& what) {
  if (image.image.empty() || image.width <= 0 || image.height <= 0) throw ModelError(what + " could not be decoded");
  if (image.width > kMaxPictureSide || image.height > kMaxPictureSide)
    throw ModelError(what + " is larger than " + std::to_string(kMaxPictureSide) + " pixels a side");
  if (image.bits != 8 || image.component != 4) throw ModelError(what + " is not 8-bit RGBA once decoded");
  size_t bytes = size_t(image.width) * size_t(image.height) * 4;
  // The copy below takes width * height * 4 bytes from the start, so the buffer has to hold at
  // least that many; extra bytes are left behind.
  if (image.image.size() < bytes) throw ModelError(what + " is shorter than its size says");
  ModelPicture out;
  out.width = image.width;
  out.height = image.height;
  out.rgba.assign(image.image.begin(), image.image.begin() + std::ptrdiff_t(bytes));
  out.id = NextId();
  return out;
}

}  // namespace

// Fills everything but `name` and `file`, which stay empty. With `file` empty, ReleaseVertices
// refuses the model, as there would be nowhere to read its vertices from again.
Model ParseModel(const std::vector<std::uint8_t>& bytes, const std::string& label) {
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({&AnyFileExists, &SameName, &NoRead, &NoWrite, nullptr});
  loader.SetImageLoader(&DecodePicture, nullptr);
  tinygltf::Model src;
  std::string err, warn;
  // A .glb header is 12 bytes long. The length test stands first so that comparing the four magic
  // bytes does not read past a shorter input.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0)
    throw ModelError(label + ": not a glTF binary file (.glb)");
  if (!loader.LoadBinaryFromMemory(&src, &err, &warn, bytes.data(), unsigned(bytes.size()), "")) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    // The loader's text can run over several lines; it is joined into one so that the exception
    // reads as a single message. Warnings are collected but not reported.
    std::replace(err.begin(), err.end(), '\n', ' ');
    throw ModelError(label + ": " + (err.empty() ? "cannot be read" : err));
  }

  Model out;
  // The helpers below know the mesh, node or material they are reading but not the file, so the
  // catch at the end adds the label once for all of them.
  try {
    for (size_t i = 0; i < src.images.size(); ++i)
      out.pictures.push_back(ReadPicture(src.images[i], "picture " + std::to_string(i)));
    for (size_t i = 0; i < src.materials.size(); ++i)
      out.materials.push_back(ReadMaterial(src, src.materials[i], "material \"" + src.materials[i].name + "\""));
    for (size_t i = 0; i < src.meshes.size(); ++i) {
      ModelMesh mesh;
      mesh.name = src.meshes[i].name;
      for (size_t k = 0; k < src.meshes[i].primitives.size(); ++k) {
        std::string what = "mesh \"" + mesh.name + "\" primitive " + std::to_string(k);
        mesh.primitives.push_back(ReadPrimitive(src, src.meshes[i].primitives[k], what));
        // A negative number is let through: it means no material, and BuildPart uses plain white
        // for it.
        int material = mesh.primitives.back().material;
        if (material >= int(out.materials.size())) throw ModelError(what + " names a material the file does not have");
      }
      out.meshes.push_back(std::move(mesh));
    }
    // Sized before the loop because a node may list children that come later in the file, and
    // their `parent` is set before their own turn. It also keeps the `node` reference valid
    // throughout.
    out.nodes.resize(src.nodes.size());
    std::set<std::string> names;
    for (size_t i = 0; i < src.nodes.size(); ++i) {
      const tinygltf::Node& n = src.nodes[i];
      ModelNode& node = out.nodes[i];
      node.name = n.name;
      std::string what = "node \"" + n.name + "\"";
      // Unnamed nodes may repeat. A repeated name would hide the later node, because FindNode
      // returns the first match.
      if (!n.name.empty() && !names.insert(n.name).second)
        throw ModelError(what + " is named twice; scenes find parts by name");
      node.local = NodeMatrix(n, what);
      node.mesh = n.mesh;
      if (n.mesh >= int(out.meshes.size())) throw ModelError(what + " names a mesh the file does not have");
      for (int c : n.children) {
        // A node that already has a parent is refused, so each is listed as a child at most once.
        // Otherwise its mesh would be gathered once for every parent.
        if (c < 0 || size_t(c) >= src.nodes.size() || out.nodes[size_t(c)].parent >= 0 || size_t(c) == i)
          throw ModelError(what + " has a child that is not a node of its own");
        out.nodes[size_t(c)].parent = int(i);
        node.children.push_back(c);
      }
    }
    // The scene's root nodes, else every node without a parent.
    int scene = src.defaultScene >= 0 ? src.defaultScene : 0;
    if (size_t(scene) < src.scenes.size()) {
      for (int r : src.scenes[size_t(scene)].nodes) {
        // A root with a parent would be drawn twice, once by itself and once below that parent.
        if (r < 0 || size_t(r) >= out.nodes.size() || out.nodes[size_t(r)].parent >= 0)
          throw ModelError("scene names a root that is not a top node");
        out.roots.push_back(r);
      }
    } else {
      for (size_t i = 0; i < out.nodes.size(); ++i)
        if (out.nodes[i].parent < 0) out.roots.push_back(int(i));
    }
    // A cycle would leave nodes unreachable from any root with a parent chain that loops.
    for (size_t i = 0; i < out.nodes.size(); ++i) {
      // In a sound tree of N nodes a chain has at most N - 1 parents. If two nodes name each other
      // as child, the walk goes round and the third step exceeds 2 and throws. NodeToModel follows
      // the same links with no limit of its own, so it needs this check to have passed.
      int steps = 0;
      for (int p = out.nodes[i].parent; p >= 0; p = out.nodes[size_t(p)].parent)
        if (++steps > int(out.nodes.size())) throw ModelError("node \"" + out.nodes[i].name + "\" is its own ancestor");
    }
  } catch (const ModelError& e) {
    throw ModelError(label + ": " + e.what());
  }
  // Stands outside the try, so it adds the label itself. Triangles indexes `meshes` by node, which
  // needs the mesh numbers checked above.
  if (out.Triangles() == 0) throw ModelError(label + ": has nothing to draw");
  return out;
}

// The size is looked up and limited before the buffer is allocated, and the read must deliver that
// many bytes. An empty file passes here and is turned away by ParseModel's length test. `file` is
// set last, which is what lets the model release its vertices and read them back.
Model LoadModelFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) throw ModelError(file.string() + ": no such model file");
  if (size > kMaxFileBytes) throw ModelError(file.string() + ": larger than a model may be");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(size);
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
    throw ModelError(file.string() + ": cannot be read");
  Model out = ParseModel(bytes, file.string());
  out.file = file;
  return out;
}

// Empties the primitives in place, so the pointers held in ModelPart pieces stay valid while the
// data they lead to is gone until KeepVertices runs. Returns false if the vertices are already out
// or the model has no file. A pointer taken earlier into a primitive's vertices or indices is no
// longer valid after this.
bool Model::ReleaseVertices() const {
  std::lock_guard<std::mutex> guard(gVerticesLock);
  if (released_ || file.empty()) return false;
  for (const ModelMesh& mesh : meshes)
    for (const ModelPrimitive& p : mesh.primitives) {
      auto& held = const_cast<ModelPrimitive&>(p);  // the cache's own model; parts keep their pointers
      // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
      std::vector<ModelPoint>().swap(held.vertices);
      std::vector<Color>().swap(held.colors);
      held.indices = VertexIndices();
    }
  released_ = true;
  return true;
}

// The lock is held through the whole reload, so a second caller waits and then finds the vertices
// already there. The mutex is not recursive, so nothing called from here may take it again;
// LoadModelFile works on a fresh Model and does not.
void Model::KeepVertices() const {
  std::lock_guard<std::mutex> guard(gVerticesLock);
  if (!released_) return;
  Model again = LoadModelFile(file);
  // Mesh and primitive counts are compared before anything is moved, which keeps the index pairs
  // below in range. If they differ, the throw leaves this model as it was, still released.
  bool same = again.meshes.size() == meshes.size();
  for (size_t i = 0; same && i < meshes.size(); ++i)
    same = again.meshes[i].primitives.size() == meshes[i].primitives.size();
  if (!same) throw ModelError(file.string() + ": its meshes changed while the game ran");
  for (size_t i = 0; i < meshes.size(); ++i)
    for (size_t k = 0; k < meshes[i].primitives.size(); ++k) {
      auto& held = const_cast<ModelPrimitive&>(meshes[i].primitives[k]);
      ModelPrimitive& read = again.meshes[i].primitives[k];
      // Just the vertex data is taken over. Materials, nodes and pictures stay as first read, so
      // picture ids already used by the renderer's texture cache do not change; the new copy's
      // pictures are dropped.
      held.vertices = std::move(read.vertices);
      held.colors = std::move(read.colors);
      held.indices = std::move(read.indices);
    }
  released_ = false;
  LOG_DEBUG("render", "%s: vertices read again", name.c_str());
}

int Model::FindNode(std::string_view nodeName) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return int(i);
  return -1;
}

// Climbs from the node to its top ancestor, putting each parent's matrix on the left so that it
// applies last. A child at (1, 0, 0) under a parent moved by (0, 2, 0) ends at (1, 2, 0). Passing
// -1 gives identity.
Mat4 Model::NodeToModel(int node) const {
  Mat4 m(1);
  for (int n = node; n >= 0; n = nodes[size_t(n)].parent) m = nodes[size_t(n)].local * m;
  return m;
}

// A mesh counts once for each node that carries it: 12 triangles on three nodes make 36. The count
// comes from the indices in memory, so call it while the vertices are held.
size_t Model::Triangles() const {
  size_t total = 0;
  for (const ModelNode& n : nodes)
    if (n.mesh >= 0)
      for (const ModelPrimitive& p : meshes[size_t(n.mesh)].primitives) total += p.indices.size() / 3;
  return total;
}

std::shared_ptr<const ModelPart> Model::BuildPart(std::string_view nodeName,
                                                  const std::vector<std::string>& leaveOut) const {
  // All names are resolved before KeepVertices, so a misspelled one throws without reading the
  // file again.
  int top = -1;
  if (!nodeName.empty()) {
    top = FindNode(nodeName);
    if (top < 0) throw ModelError(name + " has no node \"" + std::string(nodeName) + "\"");
  }
  std::set<int> skipped;
  for (const std::string& n : leaveOut) {
    int at = FindNode(n);
    if (at < 0) throw ModelError(name + " has no node \"" + n + "\"");
    skipped.insert(at);
  }

  // The bounds, counts and batches below are measured from the primitives, so their vertices have
  // to be in memory by now.
  KeepVertices();
  auto part = std::make_shared<ModelPart>();
  part->id = NextId();
  part->model = this;
  part->label = nodeName.empty() ? name : name + ":" + std::string(nodeName);

  // The node's own turn and size stay; only its origin moves to the part's origin.
  Mat4 base(1);
  if (top >= 0) {
    Mat4 placed = NodeToModel(top);
    // Column 3 of a placement is its translation. Subtracting it puts the node at the origin: one
    // standing at (3, 1, 0) lands on (0, 0, 0), and everything below it shifts by the same amount.
    base = glm::translate(Mat4(1), -Vec3(placed[3]));
  }

  std::vector<ModelPart::Piece>& pieces = part->pieces;
  // Static because pieces keep its address after this call has returned.
  static const ModelMaterial kWhite{};
  // Goes depth first, carrying the placement of everything above. A skipped node returns before
  // its children are visited, so its whole subtree is left out. The pieces point into this model's
  // `meshes` and `materials`, so neither vector may be resized while the part lives.
  std::function<void(int, const Mat4&)> gather = [&](int n, const Mat4& parent) {
    if (skipped.count(n)) return;
    const ModelNode& node = nodes[size_t(n)];
    Mat4 here = parent * node.local;
    if (node.mesh >= 0)
      for (const ModelPrimitive& p : meshes[size_t(node.mesh)].primitives)
        pieces.push_back({&p, p.material >= 0 ? &materials[size_t(p.material)] : &kWhite, here});
    for (int c : node.children) gather(c, here);
  };
  if (top >= 0)
    gather(top, base * (nodes[size_t(top)].parent >= 0 ? NodeToModel(nodes[size_t(top)].parent) : Mat4(1)));
  else
    for (int r : roots) gather(r, Mat4(1));

  // Group by what changes the draw: picture, blending, sidedness.
  auto keyOf = [](const ModelPart::Piece& piece) {
    const ModelMaterial& m = *piece.material;
    return std::tuple<int, bool, bool>(m.picture, m.blend, m.doubleSided);
  };
  // Brings pieces that can share a draw next to each other, with untextured ones (picture -1)
  // first. Within a picture opaque comes before blended, but a blended piece of picture 0 still
  // precedes an opaque one of picture 1. Geometry follows this order, so pieces must not be
  // rearranged once the batches are made.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const ModelPart::Piece& a, const ModelPart::Piece& b) { return keyOf(a) < keyOf(b); });

  Vec3 lo(1e30f), hi(-1e30f);
  for (const ModelPart::Piece& piece : pieces) {
    const ModelPrimitive& p = *piece.primitive;
    const ModelMaterial& m = *piece.material;
    for (const ModelPoint& v : p.vertices) {
      Vec3 at(piece.toPart * Vec4(v.position, 1));
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
    }
    part->vertexCount += p.vertices.size();
    // The running total is where this piece's indices will begin in Geometry's buffer.
    auto start = std::uint32_t(part->indexCount);
    auto count = std::uint32_t(p.indices.size() / 3 * 3);
    part->indexCount += count;
    const ModelPicture* picture = m.picture >= 0 ? &pictures[size_t(m.picture)] : nullptr;
    // Comparing with the last batch is enough because equal keys are adjacent after the sort.
    // Pieces of 36 and 12 indices with one key become a batch at 0 with 48; the next key starts a
    // batch at 48.
    if (!part->batches.empty() && part->batches.back().picture == picture && part->batches.back().blend == m.blend &&
        part->batches.back().doubleSided == m.doubleSided)
      part->batches.back().indexCount += count;
    else
      part->batches.push_back({start, count, picture, m.blend, m.doubleSided});
  }
  // With no vertices, lo and hi would still hold their inverted starting values of 1e30 and -1e30.
  // This happens, for example, when the chosen node is itself in leaveOut.
  if (pieces.empty() || part->vertexCount == 0) lo = hi = Vec3(0);
  part->boundsMin = lo;
  part->boundsMax = hi;
  const Vec3 centre = (lo + hi) * 0.5f;
  // A second pass, because the centre is known only once the bounds are complete. Measuring to the
  // farthest vertex fits closer than half the box's diagonal: for a ball of radius 1 it gives
  // about 1, not 1.73.
  for (const ModelPart::Piece& piece : pieces)
    for (const ModelPoint& v : piece.primitive->vertices)
      part->radius = std::max(part->radius, glm::length(Vec3(piece.toPart * Vec4(v.position, 1)) - centre));
  return part;
}

// Lays the pieces end to end in the order BuildPart sorted them, which is what makes each batch's
// firstIndex and indexCount point at the right triangles.
PartGeometry ModelPart::Geometry() const {
  if (model) model->KeepVertices();
  PartGeometry out;
  out.vertices.reserve(vertexCount);
  out.indices.reserve(indexCount);
  for (const Piece& piece : pieces) {
    const ModelPrimitive& p = *piece.primitive;
    const ModelMaterial& m = *piece.material;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale.
    // Stretch X by 2: a surface running along (1, 1, 0) now runs along (2, 1, 0), and its normal
    // (1, -1, 0) becomes (0.5, -1, 0), still perpendicular. The plain matrix would give (2, -1,
    // 0), which is not.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece.toPart)));
    // A mirrored placement turns triangles inside out; put them back.
    const bool flip = glm::determinant(glm::mat3(piece.toPart)) < 0;
    // Each primitive numbers its vertices from 0, so its indices are raised by the vertices
    // already written. After a first piece of 24 vertices, the next one's index 0 becomes 24.
    auto first = std::uint32_t(out.vertices.size());
    for (size_t i = 0; i < p.vertices.size(); ++i) {
      const ModelPoint& v = p.vertices[i];
      ModelVertex vertex;
      vertex.position = Vec3(piece.toPart * Vec4(v.position, 1));
      Vec3 n = normalMatrix * v.normal;
      vertex.normal = glm::length(n) > 1e-8f ? glm::normalize(n) : Vec3(0, 1, 0);
      vertex.uv = v.uv;
      // The two colours are multiplied while linear and converted afterwards. ToDisplay is a
      // curve, so converting each first would give a different product.
      Color c = (p.colors.empty() ? Color(1) : p.colors[i]) * m.baseColor;
      vertex.color = {ToDisplay(c.r), ToDisplay(c.g), ToDisplay(c.b), c.a};
      vertex.surface = {m.metallic, m.roughness, m.glow, m.paint ? 1.0f : 0.0f};
      out.vertices.push_back(vertex);
    }
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
      out.indices.push_back(first + p.indices[i]);
      // Swapping the second and third corner reverses the winding: 0, 1, 2 is written as 0, 2, 1.
      out.indices.push_back(first + p.indices[flip ? i + 2 : i + 1]);
      out.indices.push_back(first + p.indices[flip ? i + 1 : i + 2]);
    }
  }
  return out;
}

}  // namespace engine

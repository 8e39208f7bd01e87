/*
 * Generates vertex and index lists for the built-in shapes and the grid. Each shape function feeds
 * a Builder with positions, outward normals and faces in whichever winding is convenient, and
 * Finish then turns the triangles by their normals. A wrong normal therefore spoils the winding as
 * well as the lighting. BuildPrimitive picks the shape function, and the bounds methods scan the
 * finished vertices.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
 public:
  // Returns the new vertex's index in 16 bits, so one mesh can address at most 65536 vertices. The
  // normal may have any length except zero.
  std::uint16_t Vertex(Vec3 p, Vec3 n) {
    data_.vertices.push_back({p, glm::normalize(n)});
    return std::uint16_t(data_.vertices.size() - 1);
  }
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    data_.indices.insert(data_.indices.end(), {a, b, c});
  }
  // The corners must go round the edge in order, either way, because the split runs along a-c.
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Turns every triangle to face the way its vertex normals point: on a left-handed screen
  // a face seen counter-clockwise has its edge cross product pointing away from the viewer.
  MeshData Finish() {
    auto& v = data_.vertices;
    for (size_t i = 0; i + 2 < data_.indices.size(); i += 3) {
      auto& idx = data_.indices;
      Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
      Vec3 n = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
      // For the plane's first triangle the cross product is (0, -100, 0) and the normals point up,
      // so the product is negative and it stays. Triangles without area, as at a sphere's pole,
      // give zero and are left alone.
      if (glm::dot(glm::cross(b - a, c - a), n) > 0) std::swap(idx[i + 1], idx[i + 2]);
    }
    // Moves the mesh out, so call this once, as the last step.
    return std::move(data_);
  }

 private:
  MeshData data_;
};

// Makes four vertices per face, 24 in all, because corners shared between faces could not keep
// flat normals.
MeshData Box() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vec3 n(0), u(0), w(0);
      n[axis] = side;
      // The other two axes follow cyclically: for axis 1 (Y), u lies along Z and w along X.
      u[(axis + 1) % 3] = 0.5f;
      w[(axis + 2) % 3] = 0.5f;
      Vec3 c = n * 0.5f;
      b.Quad(b.Vertex(c - u - w, n), b.Vertex(c + u - w, n), b.Vertex(c + u + w, n), b.Vertex(c - u + w, n));
    }
  return b.Finish();
}

// A round solid about Y: rings from the top pole to the bottom one, each at polar angle phi
// and raised by a height offset (capsules split the sphere at the equator).
MeshData Lathe(const std::vector<std::pair<float, float>>& rings, float radius, int segments) {
  Builder b;
  std::vector<std::uint16_t> prev;
  for (auto [phi, lift] : rings) {
    std::vector<std::uint16_t> ring;
    // The last vertex repeats the first one's place, so a ring of 32 segments has 33 vertices and
    // closes without wrapping an index.
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * kPi * float(s) / float(segments);
      Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      ring.push_back(b.Vertex(n * radius + Vec3(0, lift, 0), n));
    }
    // The first ring has nothing above it to join to.
    if (!prev.empty())
      for (int s = 0; s < segments; ++s) b.Quad(prev[s], prev[s + 1], ring[s + 1], ring[s]);
    prev = std::move(ring);
  }
  return b.Finish();
}

MeshData Sphere() {
  std::vector<std::pair<float, float>> rings;
  const int stacks = 16;
  for (int i = 0; i <= stacks; ++i) rings.push_back({kPi * float(i) / float(stacks), 0.0f});
  return Lathe(rings, 0.5f, 32);
}

MeshData Capsule() {
  std::vector<std::pair<float, float>> rings;
  const int half = 8;
  for (int i = 0; i <= half; ++i) rings.push_back({0.5f * kPi * float(i) / float(half), 0.5f});
  // The equator appears in both loops, lifted by 0.5 and then by -0.5, and the quads between these
  // two rings form the straight wall. With the radius this gives a height from -1 to 1.
  for (int i = half; i <= 2 * half; ++i) rings.push_back({0.5f * kPi * float(i) / float(half), -0.5f});
  return Lathe(rings, 0.5f, 32);
}

MeshData Cylinder() {
  Builder b;
  const int segments = 32;
  for (float y : {-1.0f, 1.0f}) {
    Vec3 n(0, y, 0);
    std::uint16_t centre = b.Vertex({0, y, 0}, n);
    for (int s = 0; s <= segments; ++s) {
      float t = 2 * kPi * float(s) / float(segments);
      std::uint16_t v = b.Vertex({0.5f * std::cos(t), y, 0.5f * std::sin(t)}, n);
      // The first pass only places a rim vertex; each later one closes a wedge with the vertex
      // just before it.
      if (s > 0) b.Triangle(centre, std::uint16_t(v - 1), v);
    }
  }
  // The wall has its own vertices, since its normals point sideways while the caps' point along Y.
  for (int s = 0; s < segments; ++s) {
    float t0 = 2 * kPi * float(s) / float(segments), t1 = 2 * kPi * float(s + 1) / float(segments);
    Vec3 n0(std::cos(t0), 0, std::sin(t0)), n1(std::cos(t1), 0, std::sin(t1));
    b.Quad(b.Vertex(n0 * 0.5f + Vec3(0, -1, 0), n0), b.Vertex(n1 * 0.5f + Vec3(0, -1, 0), n1),
           b.Vertex(n1 * 0.5f + Vec3(0, 1, 0), n1), b.Vertex(n0 * 0.5f + Vec3(0, 1, 0), n0));
  }
  return b.Finish();
}

MeshData Plane() {
  Builder b;
  Vec3 n(0, 1, 0);
  b.Quad(b.Vertex({-5, 0, -5}, n), b.Vertex({5, 0, -5}, n), b.Vertex({5, 0, 5}, n), b.Vertex({-5, 0, 5}, n));
  return b.Finish();
}

MeshData Star() {
  Builder b;
  const float outer = 0.5f, inner = 0.5f * 0.45f, depth = 0.08f;
  std::array<Vec3, 10> rim;
  for (int k = 0; k < 10; ++k) {
    // Starts at 90 degrees, so a point is on top, and goes on in steps of 36 degrees, alternating
    // radius 0.5 and 0.225.
    float a = 0.5f * kPi + float(k) * kPi / 5;
    float r = k % 2 == 0 ? outer : inner;
    rim[size_t(k)] = {r * std::cos(a), r * std::sin(a), 0};
  }
  for (float side : {-1.0f, 1.0f}) {
    Vec3 n(0, 0, side), lift(0, 0, side * depth);
    std::uint16_t centre = b.Vertex(lift, n);
    std::array<std::uint16_t, 10> ring;
    for (int k = 0; k < 10; ++k) ring[size_t(k)] = b.Vertex(rim[size_t(k)] + lift, n);
    for (int k = 0; k < 10; ++k) b.Triangle(centre, ring[size_t(k)], ring[size_t((k + 1) % 10)]);
  }
  for (int k = 0; k < 10; ++k) {
    Vec3 p = rim[size_t(k)], q = rim[size_t((k + 1) % 10)];
    Vec3 n = glm::normalize(Vec3(q.y - p.y, p.x - q.x, 0));
    // p + q points from the centre towards the middle of the edge, so a normal against it faces
    // inwards and is flipped.
    if (glm::dot(n, p + q) < 0) n = -n;
    Vec3 front(0, 0, -depth), back(0, 0, depth);
    b.Quad(b.Vertex(p + front, n), b.Vertex(q + front, n), b.Vertex(q + back, n), b.Vertex(p + back, n));
  }
  return b.Finish();
}

}  // namespace

std::optional<PrimitiveMesh> PrimitiveFromName(std::string_view name) { return EnumFromName<PrimitiveMesh>(name); }

// An empty mesh gives zero here and in boundsMax, rather than the huge starting value.
Vec3 MeshData::boundsMin() const {
  Vec3 m(vertices.empty() ? 0.0f : 1e30f);
  for (auto& v : vertices) m = glm::min(m, v.position);
  return m;
}

Vec3 MeshData::boundsMax() const {
  Vec3 m(vertices.empty() ? 0.0f : -1e30f);
  for (auto& v : vertices) m = glm::max(m, v.position);
  return m;
}

float MeshData::boundingRadius() const {
  float r = 0;
  for (auto& v : vertices) r = std::max(r, glm::length(v.position));
  return r;
}

MeshData BuildPrimitive(PrimitiveMesh shape) {
  switch (shape) {
    case PrimitiveMesh::Box:
      return Box();
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Sphere:
      return Sphere();
    case PrimitiveMesh::Capsule:
      return Capsule();
    case PrimitiveMesh::Plane:
      return Plane();
    case PrimitiveMesh::Star:
      return Star();
    // Count is no shape; it gives an empty mesh.
    case PrimitiveMesh::Count:
      break;
  }
  return {};
}

MeshData BuildGrid(int cells) {
  // 254 cells make 255 x 255 = 65025 points, which 16-bit indices can address. Zero or less
  // becomes one cell.
  cells = std::clamp(cells, 1, 254);
  Builder b;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.Vertex({2 * float(x) / float(cells) - 1, 0, 2 * float(z) / float(cells) - 1}, {0, 1, 0});
  // Must match the row-by-row order of the loop above: with 2 cells, (1, 2) is vertex 2 * 3 + 1 =
  // 7.
  auto at = [cells](int x, int z) { return std::uint16_t(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
  return b.Finish();
}

}  // namespace engine

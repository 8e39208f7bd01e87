/*
 * Turns a ship's looks file into a side-view picture. The object tree is walked from the top, each
 * object's transform multiplied onto its parent's, and every mesh or model triangle met on the way
 * is flattened into a coloured outline with a depth. These outlines collect in one shared list,
 * still in world units, because the scale to pixels is known only once all of them have been
 * measured. The list is then sorted by depth and painted far to near, between a water tint laid
 * first and a waterline drawn last.
 */
#include "tools/pictures/Thumbnails.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/ModelCache.h"

namespace pictures {
namespace {

using json = nlohmann::json;
using glm::mat4;
using glm::vec3;

struct Part {
  // The outline's x holds world z and its y holds world y, so +z points right in the picture.
  std::vector<Vec2> outline;  // side view, world units, y up
  float depth = 0;            // nearer to the viewer (starboard, +x) is larger
  Color colour{1};
};

vec3 Read3(const json& o, const char* key, vec3 fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o[key];
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The engine's Euler order: Z first, then X, then Y.
mat4 Rotation(vec3 degrees) {
  vec3 r = glm::radians(degrees);
  mat4 m(1);
  // Each rotate multiplies on the right, so the turn written last, Z, reaches a point first.
  m = glm::rotate(m, r.y, vec3(0, 1, 0));
  m = glm::rotate(m, r.x, vec3(1, 0, 0));
  m = glm::rotate(m, r.z, vec3(0, 0, 1));
  return m;
}

std::vector<vec3> MeshPoints(const std::string& mesh) {
  std::vector<vec3> out;
  if (mesh == "box") {
    // The three low bits of i pick the corner's signs: i = 5 gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i) out.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  } else if (mesh == "cylinder" || mesh == "capsule") {
    // Points may come in any order, as only their hull is used. A capsule gets the same flat ends
    // as a cylinder.
    for (int i = 0; i < 16; ++i) {
      float a = float(i) * 6.2831853f / 16;
      for (float y : {-1.0f, 1.0f}) out.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
    }
  } else if (mesh == "sphere") {
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 8; ++j) {
        // The half step keeps the rings off the poles: the first lies at y = 0.49, not 0.5.
        float a = float(i) * 6.2831853f / 16, b = (float(j) + 0.5f) * 3.14159265f / 8;
        out.push_back({0.5f * std::sin(b) * std::cos(a), 0.5f * std::cos(b), 0.5f * std::sin(b) * std::sin(a)});
      }
  }
  return out;
}

// Positive when o, a, b turn counter-clockwise with y up, zero when they lie on one line: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Builds the lower edge left to right, then the upper edge back, dropping points that make no left
// turn. Needs at least one point, since p.size() - 1 would wrap on an empty list.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> h(p.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < p.size(); h[k++] = p[i++])
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
  // The limit t stops this pass from removing points of the finished lower edge.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; h[k++] = p[--i])
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
  // The last point repeats the first, so it is dropped.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

Color ReadColour(const json& component) {
  if (component.contains("material") && component["material"].contains("color") &&
      component["material"]["color"].is_string())
    return Hex(component["material"]["color"].get<std::string>().c_str());
  return Hex("#cccccc");
}

// A model seen from the side: each triangle, shaded by how it faces the light.
void CollectModel(const json& c, const mat4& world, const std::filesystem::path& assets, std::vector<Part>& parts) {
  std::vector<std::string> hide;
  if (c.contains("hide"))
    for (const json& h : c["hide"]) hide.push_back(h.get<std::string>());
  auto part = engine::ModelCache::Get().Part(assets, c.value("model", ""), c.value("node", ""), hide);
  const engine::PartGeometry geometry = part->Geometry();
  // Zero alpha stands for "no paint" and leaves the model's own colours.
  Color paint = c.contains("paint") ? Hex(c["paint"].get<std::string>().c_str()) : Color(0);
  const glm::vec3 light = glm::normalize(glm::vec3(0.4f, 0.8f, 0.3f));
  const glm::mat3 turn = glm::mat3(world);
  for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
    Part tri;
    float depth = 0;
    glm::vec3 normal(0);
    for (int k = 0; k < 3; ++k) {
      const engine::ModelVertex& v = geometry.vertices[geometry.indices[i + k]];
      glm::vec4 w = world * glm::vec4(v.position, 1);
      tri.outline.push_back({w.z, w.y});
      depth += w.x / 3;
      normal += turn * v.normal;
      // The first corner colours the whole triangle.
      if (k == 0) tri.colour = v.surface.w > 0.5f && paint.a > 0 ? paint : v.color;
    }
    if (glm::length(normal) > 0) normal = glm::normalize(normal);
    // Ranges from 0.72 facing away to 1 facing the light; a face pointing straight up gets about
    // 0.96.
    float shade = 0.72f + 0.28f * std::max(0.0f, glm::dot(normal, light));
    tri.colour = Color(glm::vec3(tri.colour) * shade, 1);
    tri.depth = depth;
    parts.push_back(tri);
  }
}

void Collect(const json& o, const mat4& parent, std::vector<Part>& parts, const std::string& file,
             const std::filesystem::path& assets) {
  if (o.contains("include") || o.contains("prefab"))
    throw std::runtime_error(file + ": a ship's looks are drawn from plain objects only");
  if (o.contains("active") && o["active"] == false) return;
  // The cargo a ship carries is not part of how it looks.
  if (o.value("name", "") == "ShipContainers" || o.value("name", "") == "Tractors" ||
      o.value("name", "") == "Lizards" || o.value("name", "") == "Grooves")
    return;
  mat4 local = glm::translate(mat4(1), Read3(o, "position", vec3(0))) * Rotation(Read3(o, "rotation", vec3(0))) *
               glm::scale(mat4(1), Read3(o, "scale", vec3(1)));
  mat4 world = parent * local;
  if (o.contains("components"))
    for (const json& c : o["components"]) {
      if (c.value("type", "") == "ModelRenderer") {
        CollectModel(c, world, assets, parts);
        continue;
      }
      if (c.value("type", "") != "MeshRenderer") continue;
      Part part;
      part.colour = ReadColour(c);
      std::vector<Vec2> pts;
      float depth = 0;
      for (vec3 p : MeshPoints(c.value("mesh", "box"))) {
        glm::vec4 w = world * glm::vec4(p, 1);
        pts.push_back({w.z, w.y});
        depth = std::max(depth, w.x);
      }
      // An unknown mesh name yields no points and is skipped here, before the hull needs them.
      if (pts.size() < 3) continue;
      part.outline = ConvexHull(pts);
      part.depth = depth;
      parts.push_back(part);
    }
  if (o.contains("children"))
    for (const json& child : o["children"]) Collect(child, world, parts, file, assets);
}

}  // namespace

Canvas DrawThumbnail(const std::filesystem::path& looksFile, const std::filesystem::path& assets, int width,
                     int height) {
  std::ifstream in(looksFile);
  if (!in) throw std::runtime_error(looksFile.string() + ": cannot be read");
  // Malformed JSON, or a missing "objects" below, throws nlohmann's own exceptions, which derive
  // from std::exception but not std::runtime_error.
  json doc = json::parse(in);
  std::vector<Part> parts;
  for (const json& o : doc.at("objects")) Collect(o, mat4(1), parts, looksFile.string(), assets);
  // Without parts the bounds below would keep their inverted starting values and give a
  // meaningless scale.
  if (parts.empty()) throw std::runtime_error(looksFile.string() + ": no boxes, cylinders, spheres or models to draw");

  Vec2 lo(1e9f), hi(-1e9f);
  for (const Part& p : parts)
    for (Vec2 v : p.outline) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
  // Fit with a margin, the waterline (y = 0) kept in view.
  lo.y = std::min(lo.y, -0.5f);
  const float margin = 0.08f;
  // The tighter direction decides: at 384 by 192, a ship 20 long and 6 high allows 16.1 and 26.9
  // pixels per unit, so 16.1 is used.
  float scale =
      std::min(float(width) * (1 - 2 * margin) / (hi.x - lo.x), float(height) * (1 - 2 * margin) / (hi.y - lo.y));
  Vec2 centre = (lo + hi) * 0.5f;
  auto toPixel = [&](Vec2 v) {
    return Vec2(float(width) / 2 + (v.x - centre.x) * scale, float(height) / 2 - (v.y - centre.y) * scale);
  };

  Canvas c(width, height);
  float water = toPixel({0, 0}).y;
  c.Box({0, water}, {float(width), float(height)}, 0,
        Paint::Linear({0, water}, WithAlpha(Hex("#5fb3e8"), 0.55f), {0, float(height)}, WithAlpha(Hex("#5fb3e8"), 0)));
  // A stable sort keeps parts of equal depth in file order, so the picture comes out the same on
  // each run.
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
  for (const Part& p : parts) {
    std::vector<Vec2> outline;
    for (Vec2 v : p.outline) outline.push_back(toPixel(v));
    c.Polygon(outline, p.colour);
  }
  c.Line({0, water}, {float(width), water}, 2, WithAlpha(Hex("#ffffff"), 0.6f));
  return c;
}

}  // namespace pictures

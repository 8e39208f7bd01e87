/*
 * Turns a JSON description into an RGBA picture in two stages. The whole description is first
 * checked and read into layers, so bad input throws before the pixel buffer is allocated, and the
 * readers add the key or item number to an error on its way out. Each pixel centre is then
 * measured against the layers' shapes by signed distance, which gives smooth edges, and the layers
 * are blended in order over a transparent background.
 */
#include "engine/ui/DrawnPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/data/Codec.h"

namespace engine {
namespace {

constexpr int kMaxSize = 1024;

struct Shape {
  enum class Kind { Circle, Ring, Segment, Box } kind;
  // Holds the numbers in the order the description lists them, so their meaning depends on kind. A
  // segment fills all five; slots a shorter shape leaves over stay zero.
  float v[5] = {};

  // Signed distance in picture units, negative inside.
  float Distance(Vec2 p) const {
    switch (kind) {
      case Kind::Circle:
        return glm::length(p - Vec2(v[0], v[1])) - v[2];
      case Kind::Ring:
        // Measures from the ring's centre line, so a radius of 0.8 with a width of 0.2 covers 0.7
        // to 0.9.
        return std::abs(glm::length(p - Vec2(v[0], v[1])) - v[2]) - v[3] * 0.5f;
      case Kind::Segment: {
        Vec2 a(v[0], v[1]), b(v[2], v[3]);
        Vec2 ab = b - a;
        // The nearest point's fraction along the segment. Clamping it gives the rounded ends, and
        // a segment of zero length becomes a dot instead of dividing by zero.
        float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t)) - v[4] * 0.5f;
      }
      case Kind::Box: {
        Vec2 q = glm::abs(p - Vec2(v[0], v[1])) - Vec2(v[2], v[3]) * 0.5f;
        // A positive part of q lies outside the box, so the first term is the distance to the side
        // or corner. The second is non-zero only inside, where it gives the depth as a negative
        // number.
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
      }
    }
    return 1;
  }
};

struct Layer {
  Color color{1};
  std::vector<Shape> shapes;
  Vec2 shade{1, 1};
  int stripes = 0;
  float stripeDepth = 0;
  std::vector<Shape> stripesWithin;
  float edgePixels = 0, edgeDepth = 0;
};

float Union(const std::vector<Shape>& shapes, Vec2 p) {
  // The smallest distance wins, so a point inside one shape is inside the union. An empty list
  // leaves the huge start value, which counts as far outside.
  float d = 1e9f;
  for (const Shape& s : shapes) d = std::min(d, s.Distance(p));
  return d;
}

std::vector<float> Numbers(const json& j, size_t count, const char* what) {
  if (!j.is_array() || j.size() != count)
    throw FieldError(std::string(what) + " takes " + std::to_string(count) + " numbers, got " + JsonKind(j));
  std::vector<float> out;
  for (const json& n : j) {
    if (!n.is_number()) throw FieldError(std::string(what) + ": " + JsonKind(n) + " is not a number");
    out.push_back(n.get<float>());
  }
  return out;
}

std::vector<Shape> ReadShapes(const json& list) {
  if (!list.is_array()) throw FieldError("expected a list of shapes, got " + JsonKind(list));
  std::vector<Shape> shapes;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& s = list[i];
    // Exactly one key is required, which is why begin() below can stand for the whole shape.
    if (!s.is_object() || s.size() != 1)
      throw FieldError("shape " + std::to_string(i) + ": expected one of circle, ring, segment, box");
    const std::string& kind = s.begin().key();
    const json& values = s.begin().value();
    static const std::pair<const char*, std::pair<Shape::Kind, size_t>> kKinds[] = {
        {"circle", {Shape::Kind::Circle, 3}},
        {"ring", {Shape::Kind::Ring, 4}},
        {"segment", {Shape::Kind::Segment, 5}},
        {"box", {Shape::Kind::Box, 4}}};
    auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return kind == k.first; });
    if (it == std::end(kKinds))
      throw FieldError("shape " + std::to_string(i) + ": unknown shape \"" + kind + "\" (circle, ring, segment, box)");
    Shape shape{it->second.first};
    std::vector<float> n = Numbers(values, it->second.second, kind.c_str());
    // Numbers has already enforced the count for this kind, at most five, so the copy cannot run
    // past v.
    std::copy(n.begin(), n.end(), shape.v);
    shapes.push_back(shape);
  }
  return shapes;
}

Layer ReadLayer(const json& j) {
  if (!j.is_object()) throw FieldError("expected a layer object, got " + JsonKind(j));
  Layer layer;
  ReadContext ctx;
  for (const auto& [key, value] : j.items()) {
    // The try sits inside the loop so that the key is at hand for the message. JSON type errors,
    // such as a text depth, become FieldErrors here too.
    try {
      if (key == "color") {
        Codec<Color>::Read(value, layer.color, ctx);
      } else if (key == "shapes") {
        layer.shapes = ReadShapes(value);
      } else if (key == "shade") {
        std::vector<float> n = Numbers(value, 2, "shade");
        layer.shade = {n[0], n[1]};
      } else if (key == "stripes") {
        if (!value.is_object() || !value.contains("count") || !value["count"].is_number_integer())
          throw FieldError("expected {\"count\": N, \"depth\": D}");
        // A count of 0 turns the stripes off.
        layer.stripes = std::clamp(value["count"].get<int>(), 0, 360);
        layer.stripeDepth = value.value("depth", 0.1f);
        if (value.contains("within")) layer.stripesWithin = ReadShapes(value["within"]);
      } else if (key == "edge") {
        if (!value.is_object()) throw FieldError("expected {\"pixels\": P, \"depth\": D}");
        layer.edgePixels = value.value("pixels", 2.0f);
        layer.edgeDepth = value.value("depth", 0.3f);
      } else {
        throw FieldError("unknown key (color, shapes, shade, stripes, edge)");
      }
    } catch (const FieldError& e) {
      throw FieldError(key + ": " + e.what());
    } catch (const json::exception&) {
      throw FieldError(key + ": not the expected kind of value");
    }
  }
  if (layer.shapes.empty()) throw FieldError("shapes: a layer needs at least one shape");
  return layer;
}

}  // namespace

Picture DrawPicture(const json& description) {
  if (!description.is_object()) throw FieldError("expected {\"size\": N, \"layers\": [...]}");
  for (const auto& [key, value] : description.items())
    if (key != "size" && key != "layers" && key != "comment") throw FieldError("unknown key \"" + key + "\"");
  // Compares as long long so that an oversized number is refused before it is narrowed: 4294967304
  // would otherwise become 8 as an int. The integer test must come first, since get would throw a
  // JSON error on text.
  if (!description.contains("size") || !description["size"].is_number_integer() ||
      description["size"].get<long long>() < 8 || description["size"].get<long long>() > kMaxSize)
    throw FieldError("size: a whole number of pixels from 8 to " + std::to_string(kMaxSize));
  if (!description.contains("layers") || !description["layers"].is_array())
    throw FieldError("layers: expected a list of layers");
  std::vector<Layer> layers;
  for (size_t i = 0; i < description["layers"].size(); ++i) {
    try {
      layers.push_back(ReadLayer(description["layers"][i]));
    } catch (const FieldError& e) {
      // Prefixes stack up from the inside out, as in "layers: item 1: shapes: shape 0: ...".
      throw FieldError("layers: item " + std::to_string(i) + ": " + e.what());
    }
  }

  Picture picture;
  picture.width = picture.height = description["size"].get<int>();
  const int size = picture.width;
  picture.rgba.assign(size_t(size) * size * 4, 0);
  const float pixel = 2.0f / float(size);  // one pixel in picture units
  const float turn = 2.0f * std::numbers::pi_v<float>;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples the pixel's centre, with row 0 at the top. For a size of 8 a pixel is 0.25 wide,
      // so the first one sits at (-0.875, 0.875).
      Vec2 p((float(x) + 0.5f) * pixel - 1.0f, 1.0f - (float(y) + 0.5f) * pixel);
      Vec3 colour(0);
      float alpha = 0;
      for (const Layer& layer : layers) {
        float d = Union(layer.shapes, p);
        // Coverage ramps over one pixel across the edge: half a pixel inside is full, on the edge
        // is 0.5, and half a pixel outside is none.
        float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f) * layer.color.a;
        if (cover <= 0) continue;
        Vec3 c(layer.color);
        c *= glm::mix(layer.shade.x, layer.shade.y, std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f));
        if (layer.stripes > 0 && (layer.stripesWithin.empty() || Union(layer.stripesWithin, p) <= 0)) {
          // Counts stripe periods anticlockwise from the right, the first half of each plain and
          // the second dark. With a count of 12, each period is 30 degrees and the dark part its
          // last 15. Taking the floor keeps the pattern going for the negative angles below the
          // centre.
          float around = std::atan2(p.y, p.x) / turn * float(layer.stripes);
          if (around - std::floor(around) >= 0.5f) c *= 1.0f - layer.stripeDepth;
        }
        if (layer.edgePixels > 0) {
          float inside = -d / pixel;  // pixels from the edge
          // Full strength up to 0.8 pixels inside the edge, fading smoothly to none at edgePixels.
          // The lower bound on the divisor keeps seams of 0.8 pixels or less from dividing by zero
          // or a negative number.
          float t = std::clamp((layer.edgePixels - inside) / std::max(layer.edgePixels - 0.8f, 0.1f), 0.0f, 1.0f);
          c *= 1.0f - layer.edgeDepth * t * t * (3 - 2 * t);
        }
        // Straight-alpha "over".
        float out = cover + alpha * (1 - cover);
        // Dividing by the combined alpha keeps the stored colour unmultiplied. White at half
        // coverage over opaque black gives alpha 1 and colour 0.5.
        colour = out > 0 ? (c * cover + colour * alpha * (1 - cover)) / out : Vec3(0);
        alpha = out;
      }
      std::uint8_t* px = &picture.rgba[(size_t(y) * size + x) * 4];
      // Clamped because a shade above 1 can push a channel past what a byte holds.
      for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(std::lround(std::clamp(colour[k], 0.0f, 1.0f) * 255));
      px[3] = std::uint8_t(std::lround(alpha * 255));
    }
  return picture;
}

}  // namespace engine

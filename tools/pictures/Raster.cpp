/*
 * Paints shapes into a float pixel grid and turns the result into PNG bytes. The drawing methods
 * describe a shape as a signed distance plus a bounding box and hand both to Shape, which samples
 * pixel centres and passes colour and coverage to Blend. Blend lays each colour over what is
 * already there, so the order of calls is the order of layers. Pixels stay premultiplied until
 * Bytes divides the alpha out again for WritePng.
 */
#include "tools/pictures/Raster.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace pictures {
namespace {

// Clamping t keeps the nearest point on the segment, which rounds the ends of a Line. When a
// equals b, t is 0 and the distance is to that single point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

Color Hex(const char* hex) {
  // Setting bit 32 folds capitals to small letters: 'B' (66) becomes 98, and 98 - 97 + 10 gives
  // 11. Digits are not checked, so callers must pass well-formed text.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 32) - 'a' + 10; };
  auto byte = [&](int i) { return float(nibble(hex[1 + 2 * i]) * 16 + nibble(hex[2 + 2 * i])) / 255.0f; };
  size_t n = std::char_traits<char>::length(hex);
  return {byte(0), byte(1), byte(2), n >= 9 ? byte(3) : 1.0f};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

Paint Paint::Linear(Vec2 from, Color a, Vec2 to, Color b) {
  Paint p(a);
  p.b = b;
  p.from = from;
  p.to = to;
  p.gradient = true;
  return p;
}

Color Paint::At(Vec2 p) const {
  if (!gradient) return a;
  Vec2 d = to - from;
  // Projects p onto the line between the two points; beyond either end the colour stays that
  // end's. Coinciding points give plain a instead of a division by zero.
  float t = glm::dot(d, d) > 0 ? std::clamp(glm::dot(p - from, d) / glm::dot(d, d), 0.0f, 1.0f) : 0.0f;
  return Mix(a, b, t);
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(size_t(width) * height, Color(0)) {}

void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
  float a = c.a * std::min(coverage, 1.0f);
  Color& d = px_[size_t(y) * w_ + x];
  // Source-over on premultiplied values: half-transparent white over opaque black gives 0.5 grey
  // with alpha 0.5 + 1 * 0.5 = 1.
  d = Color(glm::vec3(c) * a, a) + d * (1 - a);
}

void Canvas::Shape(Vec2 min, Vec2 max, const std::function<float(Vec2)>& distance, const Paint& paint) {
  // The box is widened by a pixel so the soft edge is not cut off, then clipped to the canvas; a
  // shape wholly outside leaves the loops empty.
  int x0 = std::max(0, int(std::floor(min.x)) - 1), y0 = std::max(0, int(std::floor(min.y)) - 1);
  int x1 = std::min(w_ - 1, int(std::ceil(max.x)) + 1), y1 = std::min(h_ - 1, int(std::ceil(max.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
      float d = distance(p);
      // A distance of -0.5 or less covers the pixel fully, 0 covers half, and 0.5 or more leaves
      // it untouched.
      Blend(x, y, paint.At(p), std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

void Canvas::Fill(const Paint& paint) {
  Shape(
      {0, 0}, {float(w_), float(h_)}, [](Vec2) { return -1.0f; }, paint);
}

void Canvas::Circle(Vec2 c, float r, const Paint& paint) {
  Shape(
      c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return glm::length(p - c) - r; }, paint);
}

void Canvas::Ring(Vec2 c, float r, float thickness, const Paint& paint) {
  float h = thickness / 2;
  Shape(
      c - Vec2(r + h), c + Vec2(r + h), [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - h; }, paint);
}

void Canvas::Box(Vec2 min, Vec2 max, float corner, const Paint& paint) {
  Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // A corner larger than half the shorter side would turn the box inside out, so it is capped
  // there.
  float r = std::min(corner, std::min(half.x, half.y));
  Shape(
      min, max,
      [=](Vec2 p) {
        // Measures from a box shrunk by r, then takes r off again to round the corners. For a box
        // from 0 to 10 with r = 2, the point (10, 10) gives q = (2, 2) and 2.83 - 2 = 0.83, so it
        // lies outside.
        Vec2 q = glm::abs(p - centre) - half + Vec2(r);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
      },
      paint);
}

void Canvas::Polygon(const std::vector<Vec2>& pts, const Paint& paint) {
  if (pts.size() < 3) return;
  Vec2 lo = pts[0], hi = pts[0];
  for (Vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Shape(
      lo, hi,
      [&](Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, which closes the outline.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          Vec2 a = pts[i], b = pts[j];
          d = std::min(d, SegmentDistance(p, a, b));
          // Even-odd test: each edge crossed to the right of p flips the side. Comparing both ends
          // with the same > skips level edges, so the division never meets zero.
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -d : d;
      },
      paint);
}

void Canvas::Line(Vec2 a, Vec2 b, float thickness, const Paint& paint) {
  float h = thickness / 2;
  Shape(
      glm::min(a, b) - Vec2(h), glm::max(a, b) + Vec2(h), [=](Vec2 p) { return SegmentDistance(p, a, b) - h; }, paint);
}

std::vector<std::uint8_t> Canvas::Bytes() const {
  std::vector<std::uint8_t> out(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    Color c = px_[i];
    // A fully clear pixel has no colour to recover, so it is written as zeros.
    glm::vec3 rgb = c.a > 0 ? glm::vec3(c) / c.a : glm::vec3(0);
    for (int k = 0; k < 3; ++k) out[i * 4 + k] = std::uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
    out[i * 4 + 3] = std::uint8_t(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
  }
  return out;
}

bool Canvas::WritePng(const std::string& file) const {
  std::vector<std::uint8_t> bytes = Bytes();
  return stbi_write_png(file.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points, float turnDegrees) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate every 180 / points degrees, 36 for five points. With y down, a
    // turn of -90 puts the first tip at the top.
    float a = glm::radians(turnDegrees + 180.0f * float(i) / float(points));
    float r = i % 2 == 0 ? outer : inner;
    out.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return out;
}

}  // namespace pictures

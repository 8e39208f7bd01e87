#pragma once
// A small vector painter for the game's interface pictures: filled circles, rings, rounded
// boxes, polygons and thick lines, each edge smoothed over one pixel from its exact distance,
// painted over one another with straight or gradient colours. Coordinates are pixels, origin
// top left, y down. Pure CPU; the result is written as PNG.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace pictures {

using Vec2 = glm::vec2;
using Color = glm::vec4;  // straight alpha, 0..1

// "#rrggbb" or "#rrggbbaa".
Color Hex(const char* hex);
Color WithAlpha(Color c, float a);
Color Mix(Color a, Color b, float t);

// What a shape is filled with: one colour, or a blend between two points.
struct Paint {
  Color a{1}, b{1};
  Vec2 from{0}, to{0};
  bool gradient = false;
  Paint(Color c = Color(1)) : a(c), b(c) {}
  static Paint Linear(Vec2 from, Color a, Vec2 to, Color b);
  Color At(Vec2 p) const;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  void Fill(const Paint& paint);  // the whole picture
  void Circle(Vec2 centre, float radius, const Paint& paint);
  void Ring(Vec2 centre, float radius, float thickness, const Paint& paint);
  void Box(Vec2 min, Vec2 max, float corner, const Paint& paint);
  void Polygon(const std::vector<Vec2>& points, const Paint& paint);
  void Line(Vec2 a, Vec2 b, float thickness, const Paint& paint);
  // Any shape given by its signed distance (negative inside), within a bounding box.
  void Shape(Vec2 min, Vec2 max, const std::function<float(Vec2)>& distance, const Paint& paint);

  // Straight-alpha RGBA bytes, rows from the top.
  std::vector<std::uint8_t> Bytes() const;
  bool WritePng(const std::string& file) const;

 private:
  void Blend(int x, int y, Color c, float coverage);
  int w_, h_;
  std::vector<Color> px_;  // premultiplied
};

// Regular star with `points` tips.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points = 5, float turnDegrees = -90);

}  // namespace pictures

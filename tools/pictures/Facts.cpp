/*
 * Paints ten small scenes, each on its own canvas of 512 x 320 pixels with y growing downwards. A
 * scene starts with a background, in most cases from Seascape, and lays ships and details over it
 * with the helpers for hulls, decks and containers. Later shapes cover earlier ones, so the order
 * of the calls is the depth of the picture. Scattered things are placed by remainders and not by
 * random numbers, so their places don't change between runs. DrawFacts runs the scenes from a
 * table whose order gives the pictures their names.
 */
#include "tools/pictures/Facts.h"

#include <cmath>

namespace pictures {
namespace {

constexpr int kW = 512, kH = 320;
const Color kWhite = Hex("#ffffff"), kInk = Hex("#0b2a4a");

// Sky over sea, the horizon at `horizon`, a few swells.
Canvas Seascape(float horizon, Color skyTop, Color skyLow, Color seaTop, Color seaLow) {
  Canvas c(kW, kH);
  // The sky reaches one pixel below the horizon and the sea is painted over it, so no gap can show
  // where they meet.
  c.Box({0, 0}, {float(kW), horizon + 1}, 0, Paint::Linear({0, 0}, skyTop, {0, horizon}, skyLow));
  c.Box({0, horizon}, {float(kW), float(kH)}, 0, Paint::Linear({0, horizon}, seaTop, {0, float(kH)}, seaLow));
  for (int i = 0; i < 6; ++i) {
    // The remainder scatters the swells without order: x runs 30, 127, 224, 321, 38, 135, while
    // each one lies 22 pixels lower and is 8 longer than the one before.
    float y = horizon + 18 + float(i) * 22, x = float((i * 97) % 380) + 30;
    c.Line({x, y}, {x + 60 + float(i) * 8, y}, 3, WithAlpha(kWhite, 0.35f));
  }
  return c;
}

Canvas Day(float horizon = 200) {
  return Seascape(horizon, Hex("#5aa7e8"), Hex("#cfe9fb"), Hex("#2f86c9"), Hex("#123f73"));
}

// A ship seen from the side: hull from x0 to x1 at the waterline y, and a few decks on top.
void Hull(Canvas& c, float x0, float x1, float y, float depth, Color colour, float bowRake = 0.15f) {
  float len = x1 - x0;
  // The bow is on the right, and `depth` is the height of the side above the waterline. The bow's
  // top leans out by 0.3 of the rake: from 40 to 460 with a rake of 0.25 it ends at 460 + 420 *
  // 0.075 = 491.5.
  c.Polygon({{x0, y - depth}, {x1 + len * bowRake * 0.3f, y - depth}, {x1, y}, {x0 + len * 0.03f, y}}, colour);
}

// Builds upwards from `base`, the bottom of the lowest deck. Each deck is drawn in by another 6%
// of the full width at both ends: from 70 to 440 the third starts at 70 + 2 * 22.2 = 114.4.
void Decks(Canvas& c, float x0, float x1, float base, int count, float height, Color colour, Color windows) {
  for (int i = 0; i < count; ++i) {
    float inset = float(i) * (x1 - x0) * 0.06f;
    float top = base - height * float(i + 1);
    c.Box({x0 + inset, top}, {x1 - inset, top + height}, 3, colour);
    // Windows are 7 wide and 14 apart. Stopping 8 short of the deck's end keeps the last one
    // whole.
    for (float x = x0 + inset + 8; x < x1 - inset - 8; x += 14)
      c.Box({x, top + height * 0.3f}, {x + 7, top + height * 0.65f}, 1.5f, windows);
  }
}

void Sun(Canvas& c, Vec2 at, float r) {
  // The halo goes first, so that the disc covers its middle and only the outer glow is left.
  c.Circle(at, r * 1.5f, WithAlpha(Hex("#fff3b0"), 0.35f));
  c.Circle(at, r, Hex("#ffe066"));
}

// A corner radius of half the height makes the ends round. It is a bare plate, with no text on it.
void Label(Canvas& c, Vec2 at, float w, float h, Color colour) { c.Box(at, at + Vec2(w, h), h / 2, colour); }

void Container(Canvas& c, Vec2 at, float w, float h, Color colour) {
  c.Box(at, at + Vec2(w, h), 1.5f, colour);
  // Ribs stand every 5 pixels and stop short of the right edge: a box 24 wide gets them at 4, 9,
  // 14 and 19.
  for (float x = at.x + 4; x < at.x + w - 2; x += 5)
    c.Line({x, at.y + 2}, {x, at.y + h - 2}, 1, WithAlpha(kInk, 0.25f));
}

// 0: a dugout canoe with its paddler, long ago.
Canvas Canoe() {
  Canvas c = Seascape(190, Hex("#f6a45c"), Hex("#ffe0a8"), Hex("#3f7fa8"), Hex("#1d4766"));
  Sun(c, {380, 150}, 44);
  c.Polygon({{60, 210}, {430, 210}, {400, 238}, {100, 238}}, Hex("#7a4a22"));
  c.Box({90, 204}, {400, 214}, 5, Hex("#a56b35"));
  c.Circle({230, 160}, 16, Hex("#4a2c17"));
  c.Line({230, 176}, {236, 208}, 16, Hex("#4a2c17"));
  // The paddle is painted last so that it passes in front of the paddler and the hull.
  c.Line({200, 140}, {290, 250}, 6, Hex("#c89b5e"));
  c.Polygon({{282, 240}, {300, 262}, {292, 272}, {274, 250}}, Hex("#c89b5e"));
  return c;
}

// 1: a long sleek yacht.
Canvas Megayacht() {
  Canvas c = Day(210);
  Sun(c, {90, 70}, 30);
  Hull(c, 40, 460, 236, 40, kWhite, 0.25f);
  c.Line({50, 226}, {470, 226}, 5, Hex("#1f5f99"));
  c.Polygon({{110, 196}, {400, 196}, {370, 170}, {140, 170}}, Hex("#f3f6f9"));
  c.Polygon({{160, 170}, {350, 170}, {320, 148}, {190, 148}}, Hex("#e8edf2"));
  c.Box({120, 178}, {380, 188}, 4, Hex("#22384f"));
  c.Box({175, 155}, {330, 163}, 4, Hex("#22384f"));
  c.Line({250, 148}, {250, 118}, 4, Hex("#c0c8d0"));
  return c;
}

// 2: a horizon crowded with merchant ships.
Canvas ManyShips() {
  Canvas c = Day(170);
  const Color hulls[] = {Hex("#b23a2b"), Hex("#2f6b3a"), Hex("#1d1f24"), Hex("#2a5d9b"), Hex("#7b2a2a")};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 5; ++i) {
      // Rows are painted from far to near: the scale goes 0.5, 0.75, 1 while the waterline drops
      // from 180 to 228 and 276, so nearer ships cover those behind. The odd row is shifted by 45
      // to break up the columns.
      float scale = 0.5f + 0.25f * float(row);
      float x = 20 + float(i) * 100 + float(row % 2) * 45, y = 180 + float(row) * 48;
      float len = 80 * scale;
      Hull(c, x, x + len, y, 12 * scale, hulls[(i + row) % 5]);
      c.Box({x + 4, y - 12 * scale - 14 * scale}, {x + 18 * scale, y - 12 * scale}, 2, kWhite);
      for (int k = 0; k < 3; ++k)
        Container(c, {x + 22 * scale + float(k) * 16 * scale, y - 12 * scale - 9 * scale}, 14 * scale, 9 * scale,
                  hulls[(i + k + 2) % 5]);
    }
  return c;
}

// 3: a container ship under a crescent moon, a dotted way up to it.
Canvas ShipToMoon() {
  Canvas c = Seascape(220, Hex("#0b1a3a"), Hex("#2c4a7a"), Hex("#1d3d66"), Hex("#0b1f3a"));
  // The remainders keep the stars within x 6 to 505 and y 8 to 157, well above the horizon at 220.
  for (int i = 0; i < 24; ++i) c.Circle({float((i * 131) % 500 + 6), float((i * 71) % 150 + 8)}, 1.6f, kWhite);
  c.Circle({420, 70}, 42, Hex("#f3f0d8"));
  // A second disc bites the crescent out of the moon. It also covers some sky beyond the moon's
  // edge, so its colour has to stay close to the sky there.
  c.Circle({440, 58}, 38, Hex("#0f2144"));
  for (int i = 0; i < 12; ++i) {
    float t = float(i) / 11.0f;
    // A straight way from (200, 200) to (400, 90), lifted by a sine that is zero at both ends:
    // halfway, y goes from 145 up to 105.
    Vec2 p = glm::mix(Vec2(200, 200), Vec2(400, 90), t) - Vec2(0, std::sin(t * 3.14159f) * 40);
    c.Circle(p, 3, WithAlpha(Hex("#ffd15c"), 0.9f));
  }
  Hull(c, 40, 330, 244, 30, Hex("#b23a2b"));
  c.Box({50, 184}, {86, 214}, 3, kWhite);
  const Color boxes[] = {Hex("#3a76a8"), Hex("#c9782c"), Hex("#4d8b3f"), Hex("#e0b020")};
  for (int k = 0; k < 9; ++k) Container(c, {96 + float(k) * 26, 194}, 24, 20, boxes[k % 4]);
  return c;
}

// 4: a ship and a green leaf, CO2 small beside it.
Canvas GreenShip() {
  Canvas c = Day(210);
  c.Shape(
      {300, 30}, {480, 180},
      [](Vec2 p) {
        // The leaf is where two circles of radius 90 overlap. Each distance is negative inside its
        // circle, and the larger of the two is negative only inside both. That leaves a lens with
        // its tips near (340, 55) and (440, 155).
        Vec2 q = p - Vec2(390, 105);
        float a = glm::length(q - Vec2(-40, 40)) - 90, b = glm::length(q - Vec2(40, -40)) - 90;
        return std::max(a, b);
      },
      Hex("#4caf50"));
  c.Line({340, 160}, {440, 50}, 5, Hex("#2e7d32"));
  Hull(c, 40, 300, 238, 30, Hex("#2a5d9b"));
  c.Box({60, 176}, {100, 208}, 3, kWhite);
  for (int k = 0; k < 7; ++k) Container(c, {110 + float(k) * 26, 188}, 24, 20, k % 2 ? Hex("#6bd47a") : Hex("#c8e6c9"));
  Label(c, {360, 196}, 80, 28, WithAlpha(kWhite, 0.85f));
  c.Circle({382, 210}, 7, Hex("#2e7d32"));
  c.Ring({404, 210}, 7, 4, Hex("#2e7d32"));
  return c;
}

// 5: the globe with a ship's route across the sea.
Canvas Globe() {
  Canvas c(kW, kH);
  c.Fill(Paint::Linear({0, 0}, Hex("#0f3a66"), {0, float(kH)}, Hex("#0b2a4a")));
  c.Circle({256, 160}, 130, Paint::Linear({150, 40}, Hex("#4aa3e8"), {360, 290}, Hex("#1b5c9e")));
  // Nothing clips the land to the globe, so every corner has to lie within 130 pixels of (256,
  // 160).
  c.Polygon({{170, 80}, {240, 60}, {260, 110}, {210, 150}, {160, 130}}, Hex("#6bbf59"));
  c.Polygon({{280, 150}, {350, 130}, {370, 200}, {320, 250}, {290, 210}}, Hex("#6bbf59"));
  c.Polygon({{190, 200}, {240, 190}, {250, 240}, {200, 250}}, Hex("#6bbf59"));
  for (int i = 0; i < 14; ++i) {
    // Dividing by 13 for 14 dots puts the last one exactly at t = 1, where x is 370.
    float t = float(i) / 13.0f;
    Vec2 p(150 + t * 220, 190 - std::sin(t * 3.14159f) * 90);
    c.Circle(p, 3.2f, Hex("#ffd15c"));
  }
  c.Polygon({{360, 108}, {390, 108}, {384, 118}, {364, 118}}, kWhite);
  return c;
}

// 6: a very long container ship with a measuring line over it.
Canvas LongShip() {
  Canvas c = Day(200);
  Hull(c, 16, 480, 236, 34, Hex("#1f3f6b"));
  c.Box({24, 170}, {60, 206}, 3, kWhite);
  const Color boxes[] = {Hex("#b23a2b"), Hex("#3a76a8"), Hex("#e0b020"), Hex("#4d8b3f"), Hex("#c9782c")};
  for (int k = 0; k < 16; ++k) {
    Container(c, {66 + float(k) * 25, 186}, 23, 18, boxes[k % 5]);
    // The upper row is two colours ahead in a list of five, so a box never has the colour of the
    // one under it.
    Container(c, {66 + float(k) * 25, 168}, 23, 18, boxes[(k + 2) % 5]);
  }
  c.Line({20, 130}, {490, 130}, 4, kWhite);
  c.Line({20, 118}, {20, 142}, 4, kWhite);
  c.Line({490, 118}, {490, 142}, 4, kWhite);
  Label(c, {206, 104}, 100, 22, WithAlpha(kInk, 0.8f));
  return c;
}

// 7: a cruise ship with little houses on its top deck: people live aboard.
Canvas HomeShip() {
  Canvas c = Day(214);
  Sun(c, {440, 60}, 28);
  Hull(c, 40, 470, 244, 36, Hex("#f3f6f9"));
  c.Line({46, 236}, {474, 236}, 5, Hex("#1f5f99"));
  Decks(c, 70, 440, 208, 3, 20, Hex("#f7f9fb"), Hex("#2c4f6e"));
  const Color roofs[] = {Hex("#e8453c"), Hex("#ffc928"), Hex("#4caf50"), Hex("#3a76a8")};
  for (int i = 0; i < 4; ++i) {
    // The houses stand on the third deck, whose top is at 208 - 3 * 20 = 148, the bottom of their
    // walls. Moving the decks means moving these too.
    float x = 130 + float(i) * 62;
    c.Box({x, 132}, {x + 40, 148}, 2, Hex("#fff6e0"));
    c.Polygon({{x - 4, 132}, {x + 20, 116}, {x + 44, 132}}, roofs[i]);
  }
  return c;
}

// 8: a ship on a pile of coins: what the largest cost to build.
Canvas CostlyShip() {
  Canvas c = Day(230);
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 6 - s; ++k) {
      // Stacks of 6, 5, 4 and 3 coins, built from the bottom up. The step of 14 is a coin's
      // height, so they touch, and each coin has a gradient set to its own top and bottom.
      Vec2 at(300 + float(s) * 46, 270 - float(k) * 14);
      c.Box({at.x - 22, at.y - 7}, {at.x + 22, at.y + 7}, 7,
            Paint::Linear({0, at.y - 7}, Hex("#fff1a8"), {0, at.y + 7}, Hex("#c98b14")));
    }
  Hull(c, 30, 280, 250, 30, Hex("#7b2a2a"));
  Decks(c, 60, 170, 220, 2, 18, kWhite, Hex("#2c4f6e"));
  c.Box({190, 196}, {214, 220}, 2, Hex("#1d1f24"));
  c.Circle({380, 80}, 40, Hex("#ffd15c"));
  c.Circle({380, 80}, 30, Hex("#f5b82e"));
  c.Line({380, 58}, {380, 102}, 8, Hex("#a9700f"));
  return c;
}

// 9: a lone ship far out, its radio waves crossed out.
Canvas Silence() {
  Canvas c = Seascape(170, Hex("#7d93a8"), Hex("#c9d4de"), Hex("#4b6f8f"), Hex("#1f3550"));
  Hull(c, 150, 360, 236, 28, Hex("#b23a2b"));
  Decks(c, 170, 240, 208, 2, 18, kWhite, Hex("#2c4f6e"));
  c.Line({205, 172}, {205, 120}, 4, Hex("#3b3f45"));
  for (int i = 0; i < 3; ++i)
    c.Shape(
        {150, 40}, {260, 130},
        [i](Vec2 p) {
          // Rings of radius 18, 34 and 50 around the top of the mast, each 6 wide. The second term
          // cuts away all that is not at least 6 pixels above the centre, which leaves arcs that
          // open upwards.
          Vec2 d = p - Vec2(205, 118);
          float ring = std::abs(glm::length(d) - 18 - 16 * float(i)) - 3;
          return std::max(ring, d.y + 6);
        },
        kWhite);
  c.Line({160, 60}, {250, 130}, 9, Hex("#e8453c"));
  return c;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> DrawFacts() {
  std::vector<std::pair<std::string, Canvas>> out;
  // The place in this table is the number in the name: ShipToMoon, at index 3, becomes "Fact3".
  // The loop's count of ten has to follow the table's length.
  Canvas (*draw[])() = {Canoe, Megayacht, ManyShips, ShipToMoon, GreenShip,
                        Globe, LongShip,  HomeShip,  CostlyShip, Silence};
  for (int i = 0; i < 10; ++i) out.emplace_back("Fact" + std::to_string(i), draw[i]());
  return out;
}

}  // namespace pictures

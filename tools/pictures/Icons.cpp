/*
 * Paints the icons of the interface, each on a square canvas of its own, and returns them paired
 * with their names. An icon is built from back to front: shadow or disc first, then the body, then
 * the marks on it. Outlines that the plain shapes can't give are written as distance functions,
 * negative inside: the absolute value less a half-width makes a stroke, and the larger of two
 * distances keeps only what lies in both. The drawing functions share constants and the Vertical
 * helper but no changing state, so one icon can be altered without touching the rest.
 */
#include "tools/pictures/Icons.h"

#include <cmath>

namespace pictures {
namespace {

// Most shapes below use plain pixel numbers with 128 as the middle, so another size here would not
// scale the drawings with it.
constexpr int kSize = 256;
constexpr float S = kSize;
const Vec2 kMid(S / 2, S / 2);

const Color kGold = Hex("#f5c542"), kGoldDark = Hex("#c98b14"), kGoldLight = Hex("#fff1a8");
const Color kInk = Hex("#0b2a4a"), kWhite = Hex("#ffffff"), kSteel = Hex("#b9c4cf"), kSteelDark = Hex("#6c7b8a");

// Both ends have x = 0, so the colour depends on y alone and the same blend runs across the whole
// width of a shape.
Paint Vertical(float top, Color a, float bottom, Color b) { return Paint::Linear({0, top}, a, {0, bottom}, b); }

// A gold coin with a raised rim and an anchor struck in the middle.
Canvas Coin() {
  Canvas c(kSize, kSize);
  c.Circle(kMid + Vec2(0, 6), 118, WithAlpha(Hex("#000000"), 0.25f));
  c.Circle(kMid, 118, Vertical(10, kGoldLight, 246, kGoldDark));
  // The blend runs from dark to light, against that of the disc below it. The opposite shading is
  // what makes the rim look raised.
  c.Circle(kMid, 96, Vertical(32, kGoldDark, 224, kGold));
  c.Circle(kMid, 88, Vertical(40, kGold, 216, Hex("#e3a92a")));
  Color mark = Hex("#a9700f");
  c.Ring({128, 70}, 13, 9, mark);
  c.Line({128, 84}, {128, 186}, 14, mark);
  c.Line({100, 104}, {156, 104}, 12, mark);
  // The anchor's arms: a stroke 14 wide along a circle of radius 46 around (128, 138). Above the
  // centre the height is added to the distance, so the stroke narrows and is gone 7 pixels up,
  // where -7 + 7 = 0.
  c.Shape(
      {76, 130}, {180, 196},
      [](Vec2 p) { return std::abs(glm::length(p - Vec2(128, 138)) - 46) - 7 + std::max(0.0f, 138 - p.y); }, mark);
  c.Polygon({{68, 142}, {88, 132}, {86, 154}}, mark);
  c.Polygon({{188, 142}, {168, 132}, {170, 154}}, mark);
  c.Circle({92, 84}, 16, WithAlpha(kWhite, 0.35f));
  return c;
}

Canvas Star(Color fill, Color edge, bool shine) {
  Canvas c(kSize, kSize);
  c.Polygon(StarPoints(kMid + Vec2(0, 10), 120, 52), WithAlpha(Hex("#000000"), 0.22f));
  // The edge is a full star in the darker colour; the smaller face painted over it leaves just a
  // border showing.
  c.Polygon(StarPoints(kMid, 122, 54), edge);
  c.Polygon(StarPoints(kMid, 100, 43), Vertical(30, Mix(fill, kWhite, 0.35f), 230, fill));
  if (shine) c.Polygon({{92, 92}, {118, 70}, {110, 104}}, WithAlpha(kWhite, 0.55f));
  return c;
}

// A padlock: steel shackle over a gold body with a keyhole.
Canvas Lock() {
  Canvas c(kSize, kSize);
  c.Shape(
      {52, 14}, {204, 150},
      [](Vec2 p) {
        // The shackle is a half ring of radius 56 above y = 92 and two upright bars at x = 72 and
        // x = 184 below it. At y = 92 both formulas give the same distance, so no seam shows. The
        // body, painted later, hides the lower ends of the bars.
        float d = std::abs(glm::length(p - Vec2(128, 92)) - 56) - 14;
        return p.y > 92 ? std::abs(std::abs(p.x - 128) - 56) - 14 : d;
      },
      Vertical(20, kSteel, 150, kSteelDark));
  c.Box({40, 116}, {216, 244}, 26, WithAlpha(Hex("#000000"), 0.25f));
  c.Box({36, 108}, {220, 236}, 26, Vertical(108, Hex("#ffd45c"), 236, kGoldDark));
  c.Box({48, 120}, {208, 224}, 18, Vertical(120, kGold, 224, Hex("#dc9b20")));
  c.Circle({128, 160}, 20, kInk);
  c.Polygon({{116, 166}, {140, 166}, {134, 204}, {122, 204}}, kInk);
  return c;
}

// A speaker; with waves when the sound is on, crossed when it is off.
Canvas Speaker(bool on) {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#2f7fd0"), 248, Hex("#1a4f8f")));
  c.Ring(kMid, 112, 6, WithAlpha(kWhite, 0.5f));
  c.Box({52, 102}, {96, 154}, 8, kWhite);
  c.Polygon({{90, 104}, {142, 62}, {142, 194}, {90, 152}}, kWhite);
  if (on) {
    for (int i = 0; i < 2; ++i) {
      float r = 40.0f + 30.0f * float(i);
      c.Shape(
          {140, 40}, {230, 216},
          [r](Vec2 p) {
            // Two waves, of radius 40 and 70, cut to about 43 degrees (0.75 radians) on each side
            // of straight right. The angle is multiplied by the distance from the centre to turn
            // it into pixels, so that it can be compared with the ring. At (168, 128) the first
            // wave has -7 and -30, and the larger, -7, is inside.
            Vec2 d = p - Vec2(128, 128);
            float ring = std::abs(glm::length(d) - r) - 7;
            float wedge = std::abs(std::atan2(d.y, d.x)) - 0.75f;
            return std::max(ring, wedge * glm::length(d));
          },
          kWhite);
    }
  } else {
    Color red = Hex("#ff5a4f");
    c.Line({164, 96}, {220, 160}, 16, red);
    c.Line({220, 96}, {164, 160}, 16, red);
  }
  return c;
}

// A play sign on a little film screen: watch a video.
Canvas Video() {
  Canvas c(kSize, kSize);
  c.Box({14, 44}, {242, 212}, 36, Vertical(44, Hex("#ff6b57"), 212, Hex("#c4302b")));
  c.Box({26, 56}, {230, 200}, 28, WithAlpha(kWhite, 0.12f));
  c.Polygon({{102, 82}, {182, 128}, {102, 174}}, kWhite);
  return c;
}

// A wrapped gift box with a bow.
Canvas Gift() {
  Canvas c(kSize, kSize);
  Color box = Hex("#e8453c"), boxDark = Hex("#a82720"), ribbon = Hex("#ffd34d");
  c.Box({40, 116}, {216, 240}, 12, Vertical(116, box, 240, boxDark));
  // The lid is 12 pixels wider than the box on each side and is painted over its top edge. The
  // ribbon follows, so that it runs across both.
  c.Box({28, 84}, {228, 128}, 12, Vertical(84, Hex("#ff6a5e"), 128, box));
  c.Box({112, 84}, {144, 240}, 4, ribbon);
  c.Ring({96, 66}, 26, 14, ribbon);
  c.Ring({160, 66}, 26, 14, ribbon);
  // The knot comes last, to cover the place where the ribbon and the two loops meet.
  c.Circle({128, 84}, 16, Hex("#f0b52a"));
  return c;
}

Canvas Gear() {
  Canvas c(kSize, kSize);
  c.Shape(
      {8, 8}, {248, 248},
      [](Vec2 p) {
        Vec2 d = p - Vec2(128, 128);
        float a = std::atan2(d.y, d.x), r = glm::length(d);
        // The cosine of eight times the angle gives eight teeth. Tripling and clamping it flattens
        // the tops at radius 96 + 22 = 118 and the gaps at 74, with steep flanks between.
        float teeth = 96 + 22 * std::clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f);
        // The second term is positive within 40 pixels of the centre and so opens the hole: at
        // radius 30 it gives 10, which is outside.
        return std::max(r - teeth, 40 - r);
      },
      Vertical(8, Hex("#e9eef3"), 248, Hex("#9fb0c0")));
  return c;
}

Canvas Arrow(bool right) {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 118, Vertical(10, Hex("#ffd15c"), 246, Hex("#e69a1c")));
  // Mirrors the arrow about x = 128: to the right the tip is at 174 and the tails at 94, to the
  // left they are at 82 and 162.
  float k = right ? 1 : -1;
  std::vector<Vec2> tip = {{128 - 34 * k, 64}, {128 + 46 * k, 128}, {128 - 34 * k, 192}};
  c.Line(tip[0], tip[1], 30, kInk);
  c.Line(tip[1], tip[2], 30, kInk);
  return c;
}

// A way back: an arrow turning back on itself, on a blue disc.
Canvas Back() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 118, Vertical(10, Hex("#4a9bf0"), 246, Hex("#1f5fb8")));
  c.Ring(kMid, 110, 6, WithAlpha(kWhite, 0.45f));
  c.Shape(
      {120, 70}, {200, 200},
      [](Vec2 p) {
        // Only the right half of the ring is kept, because -d.x is positive to the left of x =
        // 134. Its stroke is 26 wide and crosses that line at y = 90 and y = 186, just where the
        // two straight pieces below begin with the same width.
        Vec2 d = p - Vec2(134, 138);
        return std::max(std::abs(glm::length(d) - 48) - 13, -d.x);
      },
      kWhite);
  c.Line({134, 90}, {104, 90}, 26, kWhite);
  c.Line({134, 186}, {92, 186}, 26, kWhite);
  c.Polygon({{56, 90}, {110, 48}, {110, 132}}, kWhite);
  return c;
}

Canvas PlaySign() {
  Canvas c(kSize, kSize);
  c.Polygon({{70, 40}, {214, 128}, {70, 216}}, kWhite);
  return c;
}

Canvas Heart() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#ff7a9a"), 248, Hex("#d83a63")));
  c.Circle({98, 104}, 36, kWhite);
  c.Circle({158, 104}, 36, kWhite);
  // The triangle starts below the middle of the two circles and runs into both, so the three white
  // shapes read as one.
  c.Polygon({{66, 118}, {190, 118}, {128, 194}}, kWhite);
  return c;
}

// A television with its aerial: the video channel.
Canvas Screen() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#8e6bf0"), 248, Hex("#5a3cc0")));
  c.Line({100, 52}, {128, 84}, 10, kWhite);
  c.Line({156, 52}, {128, 84}, 10, kWhite);
  c.Box({54, 84}, {202, 186}, 16, kWhite);
  // The picture area has the colour of the disc's lower end, so it looks like an opening though
  // nothing is cut out.
  c.Box({68, 98}, {188, 172}, 8, Hex("#5a3cc0"));
  c.Polygon({{114, 112}, {150, 135}, {114, 158}}, kWhite);
  return c;
}

// A camera: the photo page.
Canvas Camera() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#35c6c0"), 248, Hex("#1a8c88")));
  c.Box({96, 66}, {150, 92}, 8, kWhite);
  c.Box({52, 82}, {204, 186}, 18, kWhite);
  // Discs of radius 38, 26 and 14 in turn leave two rings, each 12 wide, around the dark centre;
  // they have to be painted from large to small.
  c.Circle({128, 134}, 38, Hex("#1a8c88"));
  c.Circle({128, 134}, 26, kWhite);
  c.Circle({128, 134}, 14, Hex("#1a8c88"));
  c.Circle({180, 102}, 7, Hex("#1a8c88"));
  return c;
}

Canvas Download() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#4cc26d"), 248, Hex("#238a45")));
  c.Line({128, 56}, {128, 150}, 28, kWhite);
  // The head starts 24 pixels above the end of the shaft, so no gap can open between them.
  c.Polygon({{82, 126}, {174, 126}, {128, 180}}, kWhite);
  c.Box({66, 186}, {190, 206}, 8, kWhite);
  return c;
}

// Four tiles: more games.
Canvas Tiles() {
  Canvas c(kSize, kSize);
  const Color tiles[] = {Hex("#ff6b57"), Hex("#ffd15c"), Hex("#4cc2f0"), Hex("#6bd47a")};
  for (int i = 0; i < 4; ++i) {
    // The whole-number division gives the row and the remainder the column, so tile 3 lands at
    // (136, 136). A step of 104 with tiles of 88 leaves gaps of 16, and the margin is 32 on all
    // sides.
    Vec2 at(32.0f + 104.0f * float(i % 2), 32.0f + 104.0f * float(i / 2));
    c.Box(at, at + Vec2(88), 22, tiles[i]);
  }
  return c;
}

Canvas Pencil() {
  Canvas c(kSize, kSize);
  c.Line({72, 184}, {190, 66}, 44, Hex("#ffc53d"));
  // The rubber starts back inside the body and is painted over it, so the two meet without a gap.
  c.Line({176, 80}, {200, 56}, 44, Hex("#f06a8b"));
  c.Polygon({{46, 210}, {56, 160}, {96, 200}}, Hex("#f1d9b5"));
  // The lead shares the corner (46, 210) with the wood and covers only its end.
  c.Polygon({{46, 210}, {50, 190}, {66, 206}}, kInk);
  return c;
}

Canvas Check() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#4cc26d"), 248, Hex("#238a45")));
  c.Line({70, 132}, {112, 176}, 28, kWhite);
  // Starts at the very point where the short stroke ends; moving one end means moving the other.
  c.Line({112, 176}, {190, 88}, 28, kWhite);
  return c;
}

Canvas Home() {
  Canvas c(kSize, kSize);
  c.Polygon({{128, 36}, {228, 128}, {28, 128}}, kWhite);
  // The walls begin 8 pixels above the foot of the roof, which hides their rounded upper corners.
  c.Box({62, 120}, {194, 220}, 8, kWhite);
  c.Box({108, 152}, {148, 220}, 6, kInk);
  return c;
}

// The showroom's play/buy button: a green play face for a ship owned, a gold cart for one
// still to buy.
Canvas FacePlay() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#5fd47f"), 248, Hex("#238a45")));
  c.Ring(kMid, 112, 6, WithAlpha(kWhite, 0.45f));
  c.Polygon({{100, 70}, {190, 128}, {100, 186}}, kWhite);
  return c;
}

Canvas FaceBuy() {
  Canvas c(kSize, kSize);
  c.Circle(kMid, 120, Vertical(8, Hex("#ffd15c"), 248, Hex("#e69a1c")));
  c.Ring(kMid, 112, 6, WithAlpha(kWhite, 0.45f));
  c.Line({52, 80}, {78, 80}, 14, kInk);
  c.Polygon({{76, 92}, {196, 92}, {180, 156}, {92, 156}}, kInk);
  c.Circle({104, 186}, 14, kInk);
  c.Circle({168, 186}, 14, kInk);
  return c;
}

// The countdown ring of the video page (filled radially by the image).
Canvas RingFull() {
  Canvas c(kSize, kSize);
  c.Ring(kMid, 104, 26, Hex("#ffd15c"));
  return c;
}

}  // namespace

// The names are what a user of the list has to look up, and several differ from the function that
// draws them: Heart is "Like", Screen is "Channel" and Camera is "Photo". Star, Speaker and Arrow
// are each called twice, with arguments that choose the variant.
std::vector<std::pair<std::string, Canvas>> DrawIcons() {
  std::vector<std::pair<std::string, Canvas>> out;
  out.emplace_back("Coin", Coin());
  out.emplace_back("Star", Star(Hex("#ffc928"), Hex("#d98a0b"), true));
  out.emplace_back("StarEmpty", Star(Hex("#9aa7b4"), Hex("#66737f"), false));
  out.emplace_back("Lock", Lock());
  out.emplace_back("SoundOn", Speaker(true));
  out.emplace_back("SoundOff", Speaker(false));
  out.emplace_back("Video", Video());
  out.emplace_back("Gift", Gift());
  out.emplace_back("Gear", Gear());
  out.emplace_back("ArrowLeft", Arrow(false));
  out.emplace_back("ArrowRight", Arrow(true));
  out.emplace_back("PlaySign", PlaySign());
  out.emplace_back("Back", Back());
  out.emplace_back("Like", Heart());
  out.emplace_back("Channel", Screen());
  out.emplace_back("Photo", Camera());
  out.emplace_back("Download", Download());
  out.emplace_back("MoreGames", Tiles());
  out.emplace_back("Pencil", Pencil());
  out.emplace_back("Check", Check());
  out.emplace_back("Home", Home());
  out.emplace_back("CountdownRing", RingFull());
  out.emplace_back("FacePlay", FacePlay());
  out.emplace_back("FaceBuy", FaceBuy());
  return out;
}

}  // namespace pictures

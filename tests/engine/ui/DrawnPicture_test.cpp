// Pictures drawn from a vector description: layers painted in order, and a description that
// does not read named down to the key.
#include "engine/ui/DrawnPicture.h"

#include <gtest/gtest.h>

#include "engine/data/Codec.h"

using engine::DrawPicture;
using nlohmann::json;

namespace {

// Draws pictures from JSON descriptions and checks them from both sides: sample pixels of a good
// one, and the error text of bad ones. Pixel finds the four RGBA bytes of one pixel in the
// row-by-row buffer, with row 0 at the top, and does no range check, so callers must stay inside
// the picture.
const std::uint8_t* Pixel(const engine::Picture& p, int x, int y) { return &p.rgba[(size_t(y) * p.width + x) * 4]; }

TEST(DrawnPicture, PaintsLayersInOrderWithShadeAndAntialiasedEdges) {
  engine::Picture p = DrawPicture(json::parse(R"({"size": 64, "layers": [
      {"color": "#ff0000", "shapes": [{"circle": [0, 0, 0.5]}], "shade": [0.5, 1]},
      {"color": "#0000ff80", "shapes": [{"box": [0.5, 0, 0.4, 0.4]}]}]})"));
  // Later reads assume 64 columns and rows, so the test stops here if the size differs.
  ASSERT_EQ(p.width, 64);
  EXPECT_EQ(Pixel(p, 0, 0)[3], 0) << "outside every shape";
  const std::uint8_t* centre = Pixel(p, 32, 32);
  EXPECT_EQ(centre[3], 255);
  EXPECT_NEAR(centre[0], 0.75 * 255, 3) << "halfway up the shade";
  EXPECT_GT(Pixel(p, 32, 20)[0], Pixel(p, 32, 44)[0]) << "lighter towards the top";
  const std::uint8_t* edge = Pixel(p, 46, 32);  // the circle under the half-clear blue box
  // Half-clear blue over red at about 191 leaves roughly 128 blue and 95 red, so both layers must
  // show.
  EXPECT_GT(edge[2], 100);
  EXPECT_GT(edge[0], 50);
  int soft = 0;
  for (int x = 0; x < 64; ++x) soft += Pixel(p, x, 20)[3] > 0 && Pixel(p, x, 20)[3] < 255;
  EXPECT_GT(soft, 0) << "edges are antialiased";
}

TEST(DrawnPicture, BadDescriptionsNameTheKey) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"size": 4, "layers": []})", "size: a whole number of pixels from 8 to 1024"},
      {R"({"size": 16})", "layers: expected a list of layers"},
      {R"({"size": 16, "layers": [{"color": "#fff", "shapes": []}]})", "layers: item 0: color: expected a colour"},
      {R"({"size": 16, "layers": [{"shapes": [{"star": [0, 0, 1]}]}]})",
       "layers: item 0: shapes: shape 0: unknown shape \"star\""},
      {R"({"size": 16, "layers": [{"shapes": [{"ring": [0, 0, 1]}]}]})",
       "layers: item 0: shapes: ring takes 4 numbers"},
      {R"({"size": 16, "layers": [{"shapes": [{"circle": [0, 0, 1]}], "glow": 1}]})",
       "layers: item 0: glow: unknown key"},
      {R"({"size": 16, "layers": [{"color": "#ffffff"}]})", "layers: item 0: shapes: a layer needs at least one shape"},
  };
  for (const Case& c : cases) {
    // Stays empty when nothing is thrown, which then fails the comparison below.
    std::string message;
    try {
      DrawPicture(json::parse(c.text));
    } catch (const engine::FieldError& e) {
      message = e.what();
    }
    // Searching backwards from position 0 can match only at the start, so a message may carry more
    // detail after the expected text.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\n  gave: " << message;
  }
}

}  // namespace

// The whole windowed path on the offscreen video driver: the runner opens a GL window,
// the renderer draws the test scene, the runner saves frame 3, and the picture shows the
// sky, the sea, the red box where the scene puts it and the UI panel in its corner.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/Runner.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  // The average colour over a small block, so single-pixel rasteriser differences wash out.
  std::array<float, 3> Mean(int x0, int y0, int x1, int y1) const {
    std::array<float, 3> sum{0, 0, 0};
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n)
        for (int c = 0; c < 3; ++c) sum[size_t(c)] += rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)];
    for (float& s : sum) s /= float(std::max(n, 1));
    return sum;
  }
};

std::string Describe(const std::array<float, 3>& c) {
  return "rgb(" + std::to_string(int(c[0])) + ", " + std::to_string(int(c[1])) + ", " + std::to_string(int(c[2])) + ")";
}

TEST(RenderScreenshot, TheTestSceneLooksRight) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Tests run as parallel processes: the process id keeps their files apart.
  std::string shot = ::testing::TempDir() + "/render_test-" + std::to_string(::getpid()) + ".png";
  std::filesystem::remove(shot);
  std::vector<const char*> argv{"harbour",    "--memory-store", "--log",  "warn",     "--frames",
                                "3",          "--dt",           "0.0166", "--assets", HARBOUR_TEST_DATA "/assets",
                                "--scene",    "RenderTest",     "--size", "320x180",  "--screenshot",
                                shot.c_str(), "--at",           "3"};
  int status = engine::RunGame(int(argv.size()), argv.data(), {});
  if (status == 1 && !std::filesystem::exists(shot))
    GTEST_SKIP() << "no GL window on the offscreen video driver here (exit " << status << ")";
  ASSERT_EQ(status, 0);

  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(shot.c_str(), &pic.width, &pic.height, &channels, 4);
  ASSERT_TRUE(data) << "cannot read " << shot;
  pic.rgba.assign(data, data + size_t(pic.width) * size_t(pic.height) * 4);
  stbi_image_free(data);
  ASSERT_EQ(pic.width, 320);
  ASSERT_EQ(pic.height, 180);

  // Not blank: brightness varies across the picture.
  float lo = 255, hi = 0;
  for (int y = 0; y < 180; y += 10)
    for (int x = 0; x < 320; x += 10) {
      auto c = pic.Mean(x, y, x + 10, y + 10);
      float l = (c[0] + c[1] + c[2]) / 3;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  EXPECT_GT(hi - lo, 60) << "the picture is nearly one flat colour";
  // Blending never eats into the frame's alpha: the saved picture is fully opaque.
  unsigned char minAlpha = 255;
  for (size_t i = 3; i < pic.rgba.size(); i += 4) minAlpha = std::min(minAlpha, pic.rgba[i]);
  EXPECT_EQ(minAlpha, 255);

  auto sky = pic.Mean(100, 2, 300, 12);
  EXPECT_GT(sky[2], 170) << "sky " << Describe(sky);
  EXPECT_GT(sky[2], sky[0] + 25) << "sky " << Describe(sky);

  auto sea = pic.Mean(150, 160, 170, 176);
  EXPECT_GT(sea[2], sea[0] + 30) << "sea " << Describe(sea);
  EXPECT_GT(sea[1], sea[0] + 15) << "sea " << Describe(sea);
  EXPECT_LT(sea[0] + sea[1] + sea[2], sky[0] + sky[1] + sky[2]) << "the sea is darker than the sky";

  // The red box is left of centre at (-3, 1, 0), seen from (0, 3, -10): about pixel (113, 121).
  auto box = pic.Mean(108, 116, 118, 126);
  EXPECT_GT(box[0], 110) << "box " << Describe(box);
  EXPECT_GT(box[0], 2 * box[1]) << "box " << Describe(box);
  EXPECT_GT(box[0], 2 * box[2]) << "box " << Describe(box);
  auto mirrored = pic.Mean(202, 116, 212, 126);
  EXPECT_LT(mirrored[0], 1.5f * mirrored[2]) << "nothing red on the right: " << Describe(mirrored);

  // The amber panel sits in the top-left corner, 5 pixels in.
  auto panel = pic.Mean(12, 12, 30, 28);
  EXPECT_NEAR(panel[0], 245, 30) << "panel " << Describe(panel);
  EXPECT_NEAR(panel[1], 184, 30) << "panel " << Describe(panel);
  EXPECT_NEAR(panel[2], 46, 30) << "panel " << Describe(panel);
}

}  // namespace

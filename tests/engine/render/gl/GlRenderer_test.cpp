// The renderer on a real GL context from the offscreen video driver, both desktop GL 3.3
// core and OpenGL ES 3.0: every shader builds, a frame draws without GL errors, and more
// objects of the same meshes do not mean more draw calls.
#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/gl/PictureAtlas.h"
#include "engine/render/gl/UiPass.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "support/Glb.h"

using namespace engine;

namespace {

// The context a test runs on. The name ends up in the test's own name, where gtest accepts just
// letters, digits and underscores, and profile is an SDL profile mask value.
struct ContextCase {
  const char* name;
  int profile, major, minor;
};
// gtest finds this by argument type and prints the case's name on a failure instead of a dump of
// its bytes.
void PrintTo(const ContextCase& c, std::ostream* os) { *os << c.name; }

// Gives each test its own hidden window with a current context and gathers logged errors. TearDown
// also runs after a skip in SetUp, so the members record how far setup came.
class GlRendererTest : public ::testing::TestWithParam<ContextCase> {
 protected:
  void SetUp() override {
    // SDL picks its video driver while the subsystem starts, so the variable has to be set first.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    video_ = true;
    // The attributes are global to SDL and outlast a window. Resetting them keeps the previous
    // case's profile out of this one, and they must be set before the window is created.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GetParam().profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GetParam().major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GetParam().minor);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("test", 0, 0, 320, 180, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Creating the context also makes it current. Without a window context_ stays null, so the
    // next line skips for either failure.
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) GTEST_SKIP() << "no " << GetParam().name << " context: " << SDL_GetError();
    // Makes sure the driver gave the asked-for family, since a desktop context in the ES case
    // would test the wrong shaders. It needs a current context to ask.
    ASSERT_EQ(epoxy_is_desktop_gl(), GetParam().profile != SDL_GL_CONTEXT_PROFILE_ES) << glGetString(GL_VERSION);
    // The sink captures this fixture, so TearDown must clear it before the fixture goes. Levels
    // below Error are ignored.
    log::SetSink([this](log::Level level, std::string_view, std::string_view message) {
      if (level >= log::Level::Error) errors_ += std::string(message) + "\n";
    });
  }
  void TearDown() override {
    log::SetSink({});
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool video_ = false;
  // Error messages, one per line. Tests print them when setup fails and expect them empty at the
  // end.
  std::string errors_;
};

// The inner block destroys the renderer and world first, while the context is still current, so
// errors logged during their cleanup reach the last check too.
TEST_P(GlRendererTest, DrawsTheTestSceneAndBatchesByMesh) {
  {
    World world(HARBOUR_TEST_DATA "/assets");
    world.screen = {320, 180};
    world.StartScene("RenderTest");
    GlRenderer renderer;
    renderer.OnRender(world);
    ASSERT_TRUE(renderer.ready()) << errors_;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    int calls = renderer.drawCalls();
    EXPECT_GT(calls, 5);

    for (int i = 0; i < 10; ++i) {
      GameObject& o = world.CreateObject("Extra" + std::to_string(i));
      o.transform.SetPosition({float(i) - 5, 2, 6});
      auto* r = o.AddComponent<MeshRenderer>();
      // Even numbers become spheres and odd ones boxes, five of each. Their colours all differ, so
      // a batch must carry colour per object for the call count to hold.
      r->mesh = i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Sphere;
      r->material.color = {0.1f * float(i), 0.5f, 0.2f, 1};
    }
    renderer.OnRender(world);
    EXPECT_EQ(renderer.drawCalls(), calls) << "boxes and spheres were already drawn once each";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  EXPECT_EQ(errors_, "");
}

// Under an opaque backdrop over the whole screen only the interface is drawn, but for the
// second frame, which draws the hidden scene once so it is ready when the backdrop clears.
TEST_P(GlRendererTest, AScreenCoveringBackdropHidesTheSceneAfterItsFirstDraw) {
  {
    World world(HARBOUR_TEST_DATA "/assets");
    world.screen = {320, 180};
    world.StartScene("RenderTest");
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& backdrop = world.CreateObject("Backdrop", &canvas);
    auto* rect = backdrop.AddComponent<RectTransform>();
    // Opposite corner anchors with no added size stretch the backdrop over its whole parent.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* image = backdrop.AddComponent<Image>();
    GlRenderer renderer;
    std::vector<int> calls;
    // One renderer draws all four frames, because the expected counts depend on what it drew
    // before: three opaque frames, then a half-clear one.
    for (float alpha : {1.0f, 1.0f, 1.0f, 0.5f}) {
      image->color.a = alpha;
      renderer.OnRender(world);
      ASSERT_TRUE(renderer.ready()) << errors_;
      calls.push_back(renderer.drawCalls());
    }
    EXPECT_EQ(calls[0], 1) << "the interface alone";
    EXPECT_GT(calls[1], 5) << "the scene drawn once under the backdrop";
    EXPECT_EQ(calls[2], 1);
    EXPECT_EQ(calls[3], calls[1]) << "a see-through backdrop shows the scene";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  EXPECT_EQ(errors_, "");
}

TEST_P(GlRendererTest, DrawsModelPartsInstancedWithTheirPictures) {
  // The process id keeps test programs running side by side out of each other's files.
  std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("gl-models-" + std::to_string(::getpid()));
  GlbFixture().WithPicture().Write(root / "models" / "test" / "Boat.glb");
  {
    World world(root);
    world.screen = {320, 180};
    GameObject& cam = world.CreateObject("Camera");
    cam.transform.SetPosition({0, 1, -6});
    cam.AddComponent<Camera>();
    // The model name is the path below models without its extension, so test/Boat is the file
    // written above. Model and node are set before Load.
    auto add = [&](const char* node, Vec3 at) {
      GameObject& o = world.CreateObject(node);
      o.transform.SetPosition(at);
      auto* r = o.AddComponent<ModelRenderer>();
      r->model = "test/Boat";
      r->node = node;
      r->Load();
    };
    add("", {0, 0, 0});
    GlRenderer renderer;
    renderer.OnRender(world);
    ASSERT_TRUE(renderer.ready()) << errors_;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    int calls = renderer.drawCalls();
    // The call count alone could not tell instanced boats from missing ones, so the triangles must
    // grow as well.
    long long triangles = renderer.triangles();

    // More boats, and twin wheels: one more call for the wheels, none for the boats.
    for (int i = 1; i <= 6; ++i) add("", {float(i), 0, 0});
    add("WheelL", {0, 1, 0});
    add("WheelR", {1, 1, 0});
    renderer.OnRender(world);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_GT(renderer.triangles(), triangles);
    EXPECT_LE(renderer.drawCalls(), calls + 2) << "a shadow pass and a colour pass for the wheels at most";
  }
  std::filesystem::remove_all(root);
  EXPECT_EQ(errors_, "");
}

TEST_P(GlRendererTest, PictureTextureGrowsWithTheAtlasAndKeepsWhatItHeld) {
  UiPass pass;
  ASSERT_TRUE(pass.Init(nullptr)) << errors_;
  PictureAtlas atlas(HARBOUR_TEST_DATA "/assets");
  // Opaque RGBA rows without padding. Alpha 255 tells a picture's texels from cleared ones, which
  // read as 0.
  auto solid = [](int w, int h, std::uint8_t r, std::uint8_t g) {
    Picture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, 0, 255});
    return p;
  };
  auto first = atlas.Add("Red", solid(8, 8, 255, 0));
  ASSERT_TRUE(first);
  pass.UploadPictures(atlas);
  EXPECT_EQ(pass.picturesWidth(), 64) << "the smallest texture that holds one small picture";
  EXPECT_EQ(pass.picturesHeight(), 64);
  // Each growth copies what the texture held into the larger one: wider, taller, both.
  const struct {
    int width, height, textureWidth, textureHeight;
  } steps[] = {{500, 8, 1024, 64}, {8, 100, 1024, 128}, {1600, 8, 2048, 128}};
  for (const auto& step : steps) {
    // The widths differ, so the names P500, P8 and P1600 do too. These pictures are green, so red
    // read back later can come from the first one alone.
    ASSERT_TRUE(atlas.Add("P" + std::to_string(step.width), solid(step.width, step.height, 0, 255)));
    pass.UploadPictures(atlas);
    EXPECT_EQ(pass.picturesWidth(), step.textureWidth) << step.width;
    EXPECT_EQ(pass.picturesHeight(), step.textureHeight) << step.width;
  }

  // The first picture came across every time, where the atlas placed it.
  GLuint fbo = 0;
  // OpenGL ES has no glGetTexImage, so the texture is attached to a framebuffer and read from
  // there in both cases.
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pass.picturesTexture(), 0);
  std::uint8_t texel[4] = {};
  // The coordinates are fractions of the full atlas size, not of the current texture, so they
  // still find the picture after the texture has grown.
  int x = int(first->uvMin.x * PictureAtlas::kSize), y = int(first->uvMin.y * PictureAtlas::kSize);
  // Three texels in is well inside the 8 by 8 picture, away from its edges.
  glReadPixels(x + 3, y + 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  EXPECT_EQ(std::vector<int>(texel, texel + 4), (std::vector<int>{255, 0, 0, 255}));
  glReadPixels(pass.picturesWidth() - 1, pass.picturesHeight() - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  EXPECT_EQ(std::vector<int>(texel, texel + 4), (std::vector<int>{0, 0, 0, 0})) << "the rest is clear";
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(errors_, "");
}

// Model pictures get their smaller levels from the CPU instead of the driver's mipmap
// generation: every level must come out as the driver's own would, texel for texel.
TEST_P(GlRendererTest, SmallerLevelsMadeHereMatchTheDriversMipmaps) {
  // The uneven shape makes the height reach 1 early: 32x8, 16x4, 8x2, 4x1, 2x1, 1x1. The last two
  // levels halve the width alone.
  const int width = 64, height = 16;
  PictureAtlas::Block whole{0, 0, width, height, {}};
  std::uint32_t seed = 12345;
  for (int i = 0; i < width * height * 4; ++i) {
    // A fixed seed and wrapping 32-bit arithmetic give the same noise on each run. The top byte is
    // taken because the low bits of such a generator repeat quickly.
    seed = seed * 1664525u + 1013904223u;
    whole.rgba.push_back(std::uint8_t(seed >> 24));
  }
  GLuint texture = 0, fbo = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  auto levels = PictureAtlas::SmallerLevels({whole}, width, height);
  ASSERT_EQ(levels.size(), 6u);  // 32x8 down to 1x1
  for (size_t i = 0; i < levels.size(); ++i) {
    ASSERT_EQ(levels[i].size(), 1u);
    const PictureAtlas::Block& mine = levels[i][0];
    // The list starts below the full picture, so entry i is compared with texture level i + 1.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, GLint(i + 1));
    std::vector<std::uint8_t> driver(mine.rgba.size());
    // Four bytes per texel satisfy the default row alignment even at width 1, so the rows arrive
    // without padding and the vectors compare directly.
    glReadPixels(0, 0, mine.width, mine.height, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
    EXPECT_EQ(driver, mine.rgba) << "level " << i + 1;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &texture);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Runs each of the fixture's tests once per context, with names ending in GL33 or GLES30.
INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest,
                         ::testing::Values(ContextCase{"GL33", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
                                           ContextCase{"GLES30", SDL_GL_CONTEXT_PROFILE_ES, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/PictureAtlas.h"
#include "engine/render/gl/UiGeometry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Screen pixels with the origin at the top left become clip coordinates with y up: on an 800 by
// 600 screen, the point (200, 0) maps to (-0.5, 1). The flat outputs are not interpolated, which
// suits them because all six vertices of a quad carry equal values.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aExtra;
layout(location = 6) in vec4 aAtlas;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vSize;
flat out vec4 vShape;
flat out vec4 vExtra;
flat out vec4 vAtlas;
void main() {
  vUv = aUv;
  vAtlas = aAtlas;
  vColor = aColor;
  vSize = aSize;
  vShape = aShape;
  vExtra = aExtra;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vSize;
flat in vec4 vShape;
flat in vec4 vExtra;
flat in vec4 vAtlas;
uniform sampler2D uAtlas;
uniform sampler2D uPictures;
uniform vec2 uPicturesScale;
layout(location = 0) out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// How much of this pixel the fill keeps (1 inside the filled part), softened over a pixel.
float fillCoverage(vec2 uv) {
  int method = int(vShape.z + 0.5);
  float amount = vShape.w;
  int origin = int(vExtra.x + 0.5);
  if (method == 1) {
    float x = origin == 1 ? 1.0 - uv.x : uv.x;
    return clamp((amount - x) * vSize.x + 0.5, 0.0, 1.0);
  }
  if (method == 2) {
    float y = origin == 1 ? 1.0 - uv.y : uv.y;
    return clamp((amount - y) * vSize.y + 0.5, 0.0, 1.0);
  }
  if (method == 3) {
    if (amount >= 1.0) return 1.0;
    vec2 v = uv - 0.5;
    vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    float turn = v.x * start.y - v.y * start.x;  // clockwise from the start side
    if (vExtra.y < 0.5) turn = -turn;
    float angle = atan(turn, dot(v, start));
    if (angle < 0.0) angle += 6.2831853;
    float edge = (amount * 6.2831853 - angle) * length(v * vSize);
    return clamp(edge + 0.5, 0.0, 1.0) * step(0.0001, amount);
  }
  return 1.0;
}

void main() {
  int kind = int(vShape.x + 0.5);
  vec4 c = vColor;
  // Once for pictures and panels alike: a software rasteriser would work out each use.
  float fill = fillCoverage(vUv);
  if (kind == 1 || kind == 4) {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d), 0.002) * 0.7;
    float a = kind == 1 ? smoothstep(0.5 - w, 0.5 + w, d) : smoothstep(0.25, 0.5 + w, d) * 0.9;
    fragColor = vec4(c.rgb, c.a * a);
    return;
  }
  if (kind == 5) {
    // The atlas holds premultiplied pixels, top row first.
    vec2 at = vec2(mix(vAtlas.x, vAtlas.z, vUv.x), mix(vAtlas.w, vAtlas.y, vUv.y)) * uPicturesScale;
    vec4 t = texture(uPictures, at);
    vec3 colour = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    fragColor = vec4(colour * c.rgb, t.a * c.a * fill);
    return;
  }
  vec2 p = (vUv - 0.5) * vSize;
  float radius = vShape.y;
  // Soft shadows and panels share the one rounded box, each with its own size and corner.
  bool soft = kind == 3;
  float blur = max(vExtra.z, 1.0);
  vec2 inner = max(vSize * 0.5 - blur, vec2(1.0));
  vec2 box = soft ? inner : vSize * 0.5;
  float corner = soft ? min(radius, min(inner.x, inner.y)) : min(radius, min(vSize.x, vSize.y) * 0.5);
  float sd = roundedBox(p, box, corner);
  if (soft) {
    fragColor = vec4(c.rgb, c.a * (1.0 - smoothstep(-blur, blur, sd)));
    return;
  }
  float a = clamp(0.5 - sd, 0.0, 1.0) * fill;
  // A gentle top-lit gradient keeps flat panels from looking printed.
  vec3 colour = c.rgb * (0.95 + 0.09 * vUv.y);
  fragColor = vec4(colour, c.a * a);
}
)";

}  // namespace

UiPass::~UiPass() {
  if (atlas_) glDeleteTextures(1, &atlas_);
  if (pictures_) glDeleteTextures(1, &pictures_);
  for (Quads& q : quads_) {
    if (q.vbo) glDeleteBuffers(1, &q.vbo);
    if (q.vao) glDeleteVertexArrays(1, &q.vao);
  }
}

bool UiPass::Init(const FontAtlas* font) {
  struct Attr {
    GLint size;
    size_t offset;
  };
  const Attr attrs[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                        {4, offsetof(UiVertex, color)},    {2, offsetof(UiVertex, size)},
                        {4, offsetof(UiVertex, shape)},    {4, offsetof(UiVertex, extra)},
                        {4, offsetof(UiVertex, atlas)}};
  for (Quads& q : quads_) {
    glGenVertexArrays(1, &q.vao);
    glGenBuffers(1, &q.vbo);
    glBindVertexArray(q.vao);
    glBindBuffer(GL_ARRAY_BUFFER, q.vbo);
    for (GLuint i = 0; i < 7; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (const void*)attrs[i].offset);
    }
  }
  glBindVertexArray(0);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font && font->width() > 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font->pixels().data());
  } else {
    unsigned char empty = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  MakeClearPictures();
  return program_.Build("ui", kVertex, kFragment);
}

void UiPass::MakeClearPictures() {
  // Pictures start as one transparent texel; the atlas replaces it once it holds any.
  glGenTextures(1, &pictures_);
  glBindTexture(GL_TEXTURE_2D, pictures_);
  const unsigned char clear[4] = {0, 0, 0, 0};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UiPass::ClearPictures() {
  if (picturesWidth_ == 0) return;
  glDeleteTextures(1, &pictures_);
  picturesWidth_ = picturesHeight_ = 0;
  MakeClearPictures();
}

namespace {

// A side of the picture texture that holds `used` pixels of the atlas: a power of two, so
// each mip level averages the same pixels it would in the atlas's full square.
int PictureSide(int used) {
  int side = 64;
  while (side < used && side < PictureAtlas::kSize) side *= 2;
  return side;
}

// The texture's height for `used` rows of the atlas: as PictureSide up to 128, then the next
// multiple of 128. Each of the first seven mip levels still halves it exactly, so they
// average the same rows they would in the full square; only levels a picture would show at
// under a hundred-and-twenty-eighth of its size differ. A page of pictures one and a half
// shelves tall no longer takes a texture twice that.
int PictureRows(int used) {
  constexpr int kStep = 128;
  if (used <= kStep) return PictureSide(used);
  return std::min((used + kStep - 1) / kStep * kStep, PictureAtlas::kSize);
}

}  // namespace

void UiPass::UploadPictures(PictureAtlas& pictures) {
  if (!pictures.dirty()) return;
  const bool first = picturesWidth_ == 0;
  int width = std::max(PictureSide(pictures.usedWidth()), picturesWidth_);
  int height = std::max(PictureRows(pictures.usedHeight()), picturesHeight_);
  if (width > picturesWidth_ || height > picturesHeight_) ResizePictures(width, height);
  glBindTexture(GL_TEXTURE_2D, pictures_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  auto copy = [](int level, const std::vector<PictureAtlas::Block>& blocks) {
    for (const PictureAtlas::Block& b : blocks)
      glTexSubImage2D(GL_TEXTURE_2D, level, b.x, b.y, b.width, b.height, GL_RGBA, GL_UNSIGNED_BYTE, b.rgba.data());
  };
  std::vector<PictureAtlas::Block> blocks = pictures.TakePending();
  copy(0, blocks);
  if (first) {
    // The first pictures land in a clear texture, so their smaller levels are made here: the
    // driver's mipmap generation builds a blitting program first, which on a software
    // rasteriser costs more than all the rest of the first frame. The levels are cleared in
    // strips, like the picture itself.
    std::vector<std::vector<PictureAtlas::Block>> levels = PictureAtlas::SmallerLevels(blocks, width, height);
    constexpr int kStrip = 64;
    const std::vector<std::uint8_t> clear(size_t(width) * kStrip * 4, 0);
    for (size_t i = 0; i < levels.size(); ++i) {
      int level = int(i) + 1, w = std::max(width >> level, 1), h = std::max(height >> level, 1);
      for (int y = 0; y < h; y += kStrip)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, y, w, std::min(kStrip, h - y), GL_RGBA, GL_UNSIGNED_BYTE,
                        clear.data());
      copy(level, levels[i]);
    }
  } else {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void UiPass::ResizePictures(int width, int height) {
  GLuint fresh = 0;
  glGenTextures(1, &fresh);
  glBindTexture(GL_TEXTURE_2D, fresh);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Every level is given its storage at once: a texture made level by level is moved into new
  // storage for its whole chain when its smaller levels come, the old one alive meanwhile.
  // Cleared in strips (GL leaves a new texture's contents undefined), so no full-size copy
  // is made on the CPU.
  GLsizei levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
  constexpr int kStrip = 64;
  const std::vector<std::uint8_t> clear(size_t(width) * kStrip * 4, 0);
  for (int y = 0; y < height; y += kStrip)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(kStrip, height - y), GL_RGBA, GL_UNSIGNED_BYTE,
                    clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (picturesWidth_ > 0) {
    // The pictures already there move across in the GL, into the same corner.
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    GLuint from = 0;
    glGenFramebuffers(1, &from);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictures_, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, picturesWidth_, picturesHeight_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
    glDeleteFramebuffers(1, &from);
  }
  glDeleteTextures(1, &pictures_);
  pictures_ = fresh;
  picturesWidth_ = width;
  picturesHeight_ = height;
  LOG_DEBUG("render", "picture texture %dx%d", width, height);
}

int UiPass::Draw(const UiGeometry& geometry, const Screen& screen) {
  const auto& vertices = geometry.vertices();
  if (vertices.empty()) return 0;
  program_.Use();
  program_.Set("uScreen", Vec2(float(screen.width), float(screen.height)));
  program_.Set("uAtlas", 0);
  program_.Set("uPictures", 2);
  // Atlas coordinates span its full square; the texture holds only its top-left corner.
  Vec2 corner = picturesWidth_ > 0 ? Vec2(float(picturesWidth_), float(picturesHeight_)) : Vec2(PictureAtlas::kSize);
  program_.Set("uPicturesScale", Vec2(float(PictureAtlas::kSize)) / corner);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, pictures_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  Quads& q = quads_[nextQuads_];
  nextQuads_ ^= 1;
  glBindVertexArray(q.vao);
  glBindBuffer(GL_ARRAY_BUFFER, q.vbo);
  const size_t bytes = vertices.size() * sizeof(UiVertex);
  if (bytes > q.capacity) {
    q.capacity = std::max(bytes, q.capacity + q.capacity / 2);  // room for texts that grow
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(q.capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return 1;
}

}  // namespace engine

#pragma once
// Draws the user-interface quads over the finished scene in one call: shapes are signed
// distance fields in the fragment shader, glyphs come from the font atlas texture and
// pictures from the picture atlas texture.
#include "engine/render/gl/GlProgram.h"

namespace engine {

class FontAtlas;
class PictureAtlas;
class UiGeometry;
struct Screen;

class UiPass {
 public:
  UiPass() = default;
  UiPass(const UiPass&) = delete;
  ~UiPass();
  bool Init(const FontAtlas* font);  // without a font, text is skipped
  // Sends the picture atlas to its texture when pictures were added since the last time.
  void UploadPictures(PictureAtlas& pictures);
  // Returns the number of draw calls made.
  int Draw(const UiGeometry& geometry, const Screen& screen);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, atlas_ = 0, pictures_ = 0;
  bool picturesAllocated_ = false;  // the picture texture has its full size (it starts as one clear texel)
};

}  // namespace engine

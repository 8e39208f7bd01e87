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
  // The texture covers the corner of the atlas that holds pictures, growing with it.
  void UploadPictures(PictureAtlas& pictures);
  // Back to the one clear texel it starts as, for an atlas started afresh.
  void ClearPictures();
  // Returns the number of draw calls made.
  int Draw(const UiGeometry& geometry, const Screen& screen);

  GLuint picturesTexture() const { return pictures_; }
  int picturesWidth() const { return picturesWidth_; }
  int picturesHeight() const { return picturesHeight_; }

 private:
  void ResizePictures(int width, int height);  // a larger texture, the pictures copied across
  void MakeClearPictures();

  GlProgram program_;
  // The quads go to one of two vertex buffers in turn, each given storage when the quads
  // outgrow it and written in place otherwise: the frame before may still be drawing from
  // the other, and fresh storage every frame would leave the driver's heap full of holes.
  struct Quads {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;  // bytes
  };
  Quads quads_[2];
  int nextQuads_ = 0;
  GLuint atlas_ = 0, pictures_ = 0;
  int picturesWidth_ = 0, picturesHeight_ = 0;  // 0 while it is the one clear texel it starts as
};

}  // namespace engine

#pragma once
// A flip-book: shows a list of pictures one after another on an image, `delay` seconds
// each, once or over and over.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"

namespace harbour {

class UIAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _target;  // its image shows the frames; own object when not set
  std::vector<std::string> _loading;        // picture names, in order
  float delay = 0.1f;
  bool sprites = false;  // frames go to _spriteTarget instead
  bool loop = false;
  bool fromStart = false;
  engine::Ref<engine::Image> _spriteTarget;

  void Validate() const override;
  void Start() override;
  void AnimateTexture();
  void ChangeTexture(int number);

 private:
  engine::Routine Play();
  engine::Image* Shown() const;
};

}  // namespace harbour

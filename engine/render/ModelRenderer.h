#pragma once
// Draws a model read from assets/models, or one of its parts. In scene data:
//
//   {"type": "ModelRenderer", "model": "props/Crate", "hide": ["Lid"]}   the crate without its lid
//   {"type": "ModelRenderer", "model": "props/Crate", "node": "Lid"}     the lid alone
//
// With `node`, the node and everything below it is drawn with the node's origin at this
// object's origin, turned and sized as in the model: put the object where the part's
// pivot (a hinge, a hip, an axle) should be, and moving the object moves the part.
// `hide` leaves nodes out (usually because another object draws them). `paint` recolours
// the model's "Paint" material (alpha 0, the default, keeps the model's own colour); the
// material's colour tints the whole model as it does a built-in shape.
// Every name is checked when the scene loads: a missing or broken model file, an unknown
// node, stops the load with the file, the object and the field.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

namespace engine {

class ModelRenderer : public Renderer {
 public:
  std::string model;
  std::string node;
  std::vector<std::string> hide;
  Color paint{0};

  void OnCreated() override;
  // Loads what the fields name now (for renderers made in code). Throws ModelError.
  void Load();
  const ModelPart* part() const { return part_.get(); }
  // Scene loading: checks the names and loads the part (throws FieldCheck).
  void Validate() const override;
  void Prefetch(std::vector<std::function<void()>>& jobs) const override;  // reads the model

 private:
  mutable std::shared_ptr<const ModelPart> part_;  // what the names resolve to, once
};

}  // namespace engine

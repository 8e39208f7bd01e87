// Model files (assets/models/<family>/<Name>.glb): read as the model cache reads them, then
// drawn whole, as a renderer would build its part. Only a model error may come out.
#include "engine/render/Model.h"
#include "fuzz/FuzzData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Quiet();
  try {
    engine::Model model = engine::ParseModel(std::vector<std::uint8_t>(data, data + size), "models/fuzz.glb");
    auto whole = model.BuildPart("", {});
    for (const engine::ModelNode& node : model.nodes)
      if (!node.name.empty()) model.BuildPart(node.name, {});
    (void)whole;
  } catch (const engine::ModelError&) {
  }
  return 0;
}

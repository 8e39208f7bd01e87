// build.json: scene list and layer names, checked against the real scenes folder.
#include "engine/data/BuildSettings.h"
#include "engine/data/Codec.h"
#include "fuzz/FuzzData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Quiet();
  try {
    engine::BuildSettings::Parse(fuzzing::Text(data, size), fuzzing::Assets());
  } catch (const engine::DataError&) {
  }
  return 0;
}

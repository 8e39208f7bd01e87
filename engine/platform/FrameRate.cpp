/*
 * Sets the pacing defaults: vSync on, no target rate.
 */
#include "engine/platform/FrameRate.h"

namespace engine {

int FrameRate::targetFrameRate = 0;
bool FrameRate::vSync = true;

}  // namespace engine

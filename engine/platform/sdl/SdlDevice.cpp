// The desktop's clock, loop and sound device.
#include <SDL.h>

#include "engine/audio/MixerBackend.h"
#include "engine/platform/Device.h"

namespace engine::device {

// Seconds since an arbitrary start, so only differences between two readings mean anything.
double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Blocks until `frame` returns false, then runs `done` once before returning, so code after the
// call runs with the loop over.
void RunMainLoop(std::function<bool()> frame, std::function<void()> done) {
  while (frame()) {
  }
  done();
}

std::unique_ptr<AudioBackend> OpenAudio(const std::filesystem::path& resources, std::string& error) {
  return MixerBackend::Open(resources, error);
}

void PrepareStorage() {}

void SetPageProbe(std::function<std::string(std::string_view)>) {}

}  // namespace engine::device

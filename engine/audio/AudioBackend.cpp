/*
 * Holds the one backend shared by the process, created silent on first use; Install destroys the
 * previous one, so references from Get must not be kept across it.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
std::unique_ptr<AudioBackend>& Installed() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}
}  // namespace

AudioBackend& AudioBackend::Get() { return *Installed(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  Installed() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace engine

#pragma once
// The backend that plays through OpenAL, which the browser build maps onto the page's Web
// Audio. Clips are WAV files in a resources folder (<folder>/<clip>.wav), decoded on first
// use and kept until the backend goes. Like the mixer backend, each voice plays on one of a
// fixed set of sources, and a voice number stays tied to its own start.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
 public:
  static constexpr int kSources = 32;

  // Opens the default device; null (with the reason in `error`) when there is none.
  static std::unique_ptr<OpenAlBackend> Open(const std::filesystem::path& resources, std::string& error);
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;
  ~OpenAlBackend() override;

  Voice Start(const std::string& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;

  struct Device;

 private:
  OpenAlBackend(std::filesystem::path resources, std::unique_ptr<Device> device);
  unsigned Load(const std::string& clip);  // 0 for a clip with no usable file
  int SourceOf(Voice voice) const;         // -1 when the voice no longer owns its source

  std::filesystem::path resources_;
  std::unique_ptr<Device> device_;
  std::map<std::string, unsigned> buffers_;
  std::vector<unsigned> sources_;
  std::vector<Voice> owner_;
  int starts_ = 0;
};

}  // namespace engine

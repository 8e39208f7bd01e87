#pragma once
// The backend that mixes through the sound device. Clips are WAV files in a resources
// folder (<folder>/<clip>.wav), loaded on first use and kept until the backend goes.
// Each voice plays on one mixer channel; a voice number stays tied to its own start, so a
// stale voice never touches the sound that later took over its channel. The mixing runs on
// the device's thread (ChannelMixer), so nothing but SDL is loaded for sound.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ChannelMixer.h"

namespace engine {

class MixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the sound device; null (with the reason in `error`) when there is none.
  static std::unique_ptr<MixerBackend> Open(const std::filesystem::path& resources, std::string& error);
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;
  // Stops every sound and closes the device. With nothing playing it does not wait for the
  // device's last (silent) buffers to play out: the close finishes in the background, and
  // the next Open waits for it.
  ~MixerBackend() override;

  // 0 when the clip has no file (logged once per clip) or every channel is busy.
  Voice Start(const std::string& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;

 private:
  struct Device;
  MixerBackend(std::filesystem::path resources, std::unique_ptr<Device> device);
  const MixClip* Load(const std::string& clip);
  int ChannelOf(Voice voice) const;  // -1 when the voice no longer owns its channel

  std::filesystem::path resources_;
  std::unique_ptr<Device> device_;
  ChannelMixer mixer_;
  std::map<std::string, std::unique_ptr<MixClip>> clips_;  // null for a clip with no usable file
  std::vector<Voice> owner_;                               // the voice on each channel
  int starts_ = 0;
  int rate_ = 22050;  // the device's frames a second
};

}  // namespace engine

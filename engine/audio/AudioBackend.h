#pragma once
// Where sources send their sounds. The engine starts with a silent backend (headless, or
// no sound device); a windowed build installs one that mixes through the sound device.
// Volumes arrive already multiplied by the listener volume.
#include <memory>
#include <string>

namespace engine {

class AudioBackend {
 public:
  using Voice = int;  // 0 is no voice
  virtual ~AudioBackend() = default;

  virtual Voice Start(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;  // false once a clip ran out or was stopped

  // The backend every source uses; Install(nullptr) brings back the silent one.
  static AudioBackend& Get();
  static void Install(std::unique_ptr<AudioBackend> backend);
};

// Makes no sound. It cannot know how long clips are, so a voice plays until stopped.
class NullAudioBackend : public AudioBackend {
 public:
  Voice Start(const std::string&, float, bool) override { return ++last_; }
  void Stop(Voice) override {}
  void Pause(Voice) override {}
  void Resume(Voice) override {}
  void SetVolume(Voice, float) override {}
  bool IsPlaying(Voice voice) const override { return voice != 0; }

 private:
  Voice last_ = 0;
};

}  // namespace engine

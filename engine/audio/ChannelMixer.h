#pragma once
// A fixed set of channels mixed into 16-bit stereo frames, for a sound device's thread to
// run on each buffer it wants filled. Each clip is converted once to the device's format
// by SDL's converter; the channels are added in channel order, each at its volume, by SDL's
// mixing function, which clips at full scale. A clip recorded in mono stays one channel
// wide in memory and is spread to both sides as it is mixed. Not thread-safe: the owner
// locks the device around every call.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A clip in the device's format: 16-bit stereo frames at the device's rate, kept as one
// channel when both sides are the same.
struct MixClip {
  int channels = 2;
  std::vector<std::int16_t> samples;
  size_t frames() const { return samples.size() / size_t(channels); }
};

// Converts the bytes of a WAV file for a stereo device at `rate`; false with a reason when
// they are not a WAV file SDL can read, or hold no samples.
bool ConvertWav(const std::string& bytes, int rate, MixClip& out, std::string& why);

class ChannelMixer {
 public:
  static constexpr int kMaxVolume = 128;  // the mixing function's full volume

  explicit ChannelMixer(int channels);

  int channels() const { return int(channels_.size()); }
  // The first channel with nothing to play, or -1.
  int FreeChannel() const;
  // Plays `clip` (which must outlive its playing) on `channel` from its start, replacing
  // whatever played there; a looping clip starts again at its end until halted.
  void Play(int channel, const MixClip* clip, int volume, bool loop);
  void Halt(int channel);
  void HaltAll();
  void Pause(int channel);   // a paused channel is still playing, and is skipped
  void Resume(int channel);  // only a channel with something left to play
  void SetVolume(int channel, int volume);
  bool Playing(int channel) const;
  bool AnyPlaying() const;

  // Fills `frames` stereo frames with every playing channel's next samples, advancing them.
  void Mix(std::int16_t* stereo, size_t frames);

 private:
  struct Channel {
    const MixClip* clip = nullptr;
    size_t at = 0;         // the next frame to mix
    size_t left = 0;       // frames still to mix on this pass through the clip
    bool looping = false;  // until halted
    bool paused = false;
    int volume = kMaxVolume;
    bool playing() const { return left > 0 || looping; }
  };
  void Add(std::int16_t* out, const MixClip& clip, size_t at, size_t frames, int volume);

  std::vector<Channel> channels_;
  std::vector<std::int16_t> spread_;  // a stretch of a mono clip made stereo
};

}  // namespace engine

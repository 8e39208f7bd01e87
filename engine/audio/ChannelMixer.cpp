/*
 * Turns WAV bytes into 16-bit clips and mixes the clips playing on a fixed set of channels into
 * stereo buffers. ConvertWav runs ahead of playback and fills a MixClip; Play then points a
 * channel at that clip without copying it. Each Mix call advances the channels' positions, so
 * consecutive buffers continue where the last one ended. A channel counts as playing while it has
 * frames left or loops, and FreeChannel, Pause and Mix all go by that one test.
 */
#include "engine/audio/ChannelMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kBytesPerFrame = 2 * int(sizeof(std::int16_t));
// Frames converted at a time: a whole clip converted at once would need a buffer several
// times its size. A multiple of the converter's widest vector step, so each stretch is
// converted exactly as the whole clip would be.
constexpr size_t kConvertFrames = 16384;
constexpr size_t kSpreadFrames = 1024;

struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

bool ConvertWav(const std::string& bytes, int rate, MixClip& out, std::string& why) {
  SDL_AudioSpec wavFormat{};
  WavBuffer wav;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &wavFormat, &wav.data, &length)) {
    why = SDL_GetError();
    return false;
  }
  // Bytes in one frame of the source, so 16-bit stereo gives 16 / 8 * 2 = 4. Dividing by it drops
  // an incomplete frame at the end.
  const Uint32 sourceFrame = Uint32(SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
  const size_t frames = sourceFrame ? length / sourceFrame : 0;
  if (frames == 0) {
    why = "no samples";
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 2, rate) < 0) {
    why = SDL_GetError();
    return false;
  }
  // A change of rate filters across the whole clip, so only then is it converted in one go.
  const size_t step = wavFormat.freq == rate ? kConvertFrames : frames;
  // SDL converts in place, so the buffer needs room for the widest intermediate result, which is
  // len_mult times the input.
  std::vector<Uint8> work(step * sourceFrame * size_t(cvt.len_mult));
  const bool mono = wavFormat.channels == 1;
  std::vector<std::int16_t>& samples = out.samples;
  samples.clear();
  samples.reserve(mono ? frames : frames * 2);
  // Only a mono source can stay one channel wide; a stereo one keeps both sides without being
  // compared.
  bool sidesAlike = mono;
  for (size_t from = 0; from < frames; from += step) {
    const size_t count = std::min(step, frames - from);
    cvt.buf = work.data();
    cvt.len = int(count * sourceFrame);
    std::memcpy(work.data(), wav.data + from * sourceFrame, size_t(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      why = SDL_GetError();
      return false;
    }
    const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
    const auto* s = reinterpret_cast<const std::int16_t*>(work.data());
    const size_t values = size_t(converted) / sizeof(std::int16_t);
    if (!sidesAlike) {
      samples.insert(samples.end(), s, s + values);
      continue;
    }
    for (size_t i = 0; i + 1 < values && sidesAlike; i += 2) sidesAlike = s[i] == s[i + 1];
    if (sidesAlike) {
      for (size_t i = 0; i < values; i += 2) samples.push_back(s[i]);
    } else {
      // Both sides turned out different (a change of rate can): spread what was kept so far.
      std::vector<std::int16_t> both;
      both.reserve(frames * 2);
      // Each kept sample becomes a pair, so 5, 7 turns into 5, 5, 7, 7, and later stretches are
      // appended as stereo.
      for (std::int16_t v : samples) both.insert(both.end(), {v, v});
      both.insert(both.end(), s, s + values);
      samples = std::move(both);
    }
  }
  // Set before frames() is asked below, since that divides by the channel count.
  out.channels = sidesAlike ? 1 : 2;
  samples.shrink_to_fit();
  if (out.frames() == 0) {
    why = "no samples";
    return false;
  }
  return true;
}

ChannelMixer::ChannelMixer(int channels) : channels_(size_t(channels)), spread_(kSpreadFrames * 2) {}

int ChannelMixer::FreeChannel() const {
  // A paused channel still counts as playing, so its place is not given away.
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].playing()) return int(i);
  return -1;
}

void ChannelMixer::Play(int channel, const MixClip* clip, int volume, bool loop) {
  Channel& c = channels_[size_t(channel)];
  // A looping clip needs at least one frame, or the refill loop in Mix would never advance;
  // ConvertWav refuses empty clips.
  c = Channel{clip, 0, clip->frames(), loop, false, std::clamp(volume, 0, kMaxVolume)};
}

// Resetting the channel also drops its clip pointer, so the mixer no longer reads that clip
// through it.
void ChannelMixer::Halt(int channel) { channels_[size_t(channel)] = Channel{}; }

void ChannelMixer::HaltAll() {
  for (Channel& c : channels_) c = Channel{};
}

void ChannelMixer::Pause(int channel) {
  Channel& c = channels_[size_t(channel)];
  if (c.playing()) c.paused = true;
}

void ChannelMixer::Resume(int channel) {
  Channel& c = channels_[size_t(channel)];
  if (c.left > 0) c.paused = false;
}

void ChannelMixer::SetVolume(int channel, int volume) {
  channels_[size_t(channel)].volume = std::clamp(volume, 0, kMaxVolume);
}

bool ChannelMixer::Playing(int channel) const { return channels_[size_t(channel)].playing(); }

bool ChannelMixer::AnyPlaying() const {
  return std::any_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing(); });
}

void ChannelMixer::Add(std::int16_t* out, const MixClip& clip, size_t at, size_t frames, int volume) {
  if (clip.channels == 2) {
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out), reinterpret_cast<const Uint8*>(clip.samples.data() + at * 2),
                       AUDIO_S16SYS, Uint32(frames * kBytesPerFrame), volume);
    return;
  }
  // Goes in stretches that fit spread_, which is allocated once in the constructor so that mixing
  // allocates nothing here.
  while (frames > 0) {
    const size_t n = std::min(frames, kSpreadFrames);
    const std::int16_t* from = clip.samples.data() + at;
    for (size_t i = 0; i < n; ++i) spread_[2 * i] = spread_[2 * i + 1] = from[i];
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out), reinterpret_cast<const Uint8*>(spread_.data()), AUDIO_S16SYS,
                       Uint32(n * kBytesPerFrame), volume);
    out += 2 * n;
    at += n;
    frames -= n;
  }
}

void ChannelMixer::Mix(std::int16_t* stereo, size_t frames) {
  // Add sums onto what is already in the buffer, so it has to start as silence.
  std::memset(stereo, 0, frames * kBytesPerFrame);
  for (Channel& c : channels_) {
    // Tested before the clip is touched, because a halted channel has a null clip.
    if (c.paused || !c.playing()) continue;
    const size_t length = c.clip->frames();
    size_t index = 0;
    while (c.left > 0 && index < frames) {
      const size_t n = std::min(c.left, frames - index);
      Add(stereo + 2 * index, *c.clip, c.at, n, c.volume);
      c.at += n;
      c.left -= n;
      index += n;
    }
    // A looping clip fills the rest of the buffer from its start, as often as it takes.
    while (c.looping && index < frames) {
      const size_t n = std::min(frames - index, length);
      Add(stereo + 2 * index, *c.clip, 0, n, c.volume);
      // With a 100-frame clip at frame 90 and a 250-frame buffer, 10 frames finish the pass, then
      // 100, 100 and 40 follow, leaving at = 40 and left = 60.
      c.at = n;
      c.left = length - n;
      index += n;
    }
    // The pass ended exactly with the buffer. Rewinding now keeps left above zero for a looping
    // channel, which Resume relies on.
    if (c.left == 0 && c.looping) {
      c.at = 0;
      c.left = length;
    }
  }
}

}  // namespace engine

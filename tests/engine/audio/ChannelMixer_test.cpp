// The channel mixer without a device: clips converted exactly as SDL converts a whole clip,
// mono kept mono, and buffers filled with looping, ending, paused, quieter and clipping
// channels as the device will hear them.
#include "engine/audio/ChannelMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string ReadClip(const std::string& name) {
  std::ifstream in(std::filesystem::path(HARBOUR_DEFAULT_ASSETS) / "resources" / (name + ".wav"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// SDL's own conversion of the whole clip at once to 16-bit stereo at `rate`.
std::vector<std::int16_t> WholeConversion(const std::string& bytes, int rate) {
  SDL_AudioSpec wavFormat{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &wavFormat, &data, &length)) return {};
  SDL_AudioCVT cvt;
  SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 2, rate);
  std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult));
  std::memcpy(work.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = int(length);
  if (cvt.needed) SDL_ConvertAudio(&cvt);
  const size_t values = size_t(cvt.needed ? cvt.len_cvt : cvt.len) / 2;
  const auto* s = reinterpret_cast<const std::int16_t*>(work.data());
  return std::vector<std::int16_t>(s, s + values);
}

std::vector<std::int16_t> Stereo(const MixClip& clip) {
  if (clip.channels == 2) return clip.samples;
  std::vector<std::int16_t> both;
  for (std::int16_t v : clip.samples) both.insert(both.end(), {v, v});
  return both;
}

// A stereo clip of `frames` frames, left and right counting up from `start` and `-start`.
MixClip Ramp(size_t frames, int start) {
  MixClip clip;
  for (size_t i = 0; i < frames; ++i)
    clip.samples.insert(clip.samples.end(), {std::int16_t(start + int(i)), std::int16_t(-start - int(i))});
  return clip;
}

}  // namespace

TEST(ChannelMixerTest, ConvertsClipsAsSdlConvertsThemWhole) {
  // The longest music (converted in stretches), a short tap, and a rate the device may pick.
  for (auto [name, rate] : {std::pair{"PlayMusic", 22050}, {"BUTTON", 22050}, {"Hit", 48000}}) {
    SCOPED_TRACE(std::string(name) + " at " + std::to_string(rate));
    const std::string bytes = ReadClip(name);
    MixClip clip;
    std::string why;
    ASSERT_TRUE(ConvertWav(bytes, rate, clip, why)) << why;
    EXPECT_EQ(Stereo(clip), WholeConversion(bytes, rate));
    if (rate == 22050) {
      EXPECT_EQ(clip.channels, 1) << "a mono recording is kept one side wide";
    }
  }
}

TEST(ChannelMixerTest, RefusesWhatIsNoClip) {
  MixClip clip;
  std::string why;
  EXPECT_FALSE(ConvertWav("not a sound", 22050, clip, why));
  EXPECT_FALSE(why.empty());
  // A well-formed file with no samples in it.
  std::string empty = ReadClip("BUTTON").substr(0, 44);
  std::memset(empty.data() + 40, 0, 4);  // the data chunk's length
  why.clear();
  EXPECT_FALSE(ConvertWav(empty, 22050, clip, why));
  EXPECT_FALSE(why.empty());
}

TEST(ChannelMixerTest, FillsBuffersAsTheChannelsPlay) {
  const MixClip shortLoop = Ramp(3, 100), once = Ramp(5, 1000);
  ChannelMixer mixer(4);
  mixer.Play(0, &shortLoop, ChannelMixer::kMaxVolume, true);
  mixer.Play(2, &once, ChannelMixer::kMaxVolume, false);
  EXPECT_EQ(mixer.FreeChannel(), 1);
  std::vector<std::int16_t> out(2 * 8);
  mixer.Mix(out.data(), 8);
  // The loop wraps twice within the buffer; the one-shot ends after five frames.
  const int loop[8] = {100, 101, 102, 100, 101, 102, 100, 101}, one[8] = {1000, 1001, 1002, 1003, 1004, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[2 * i], loop[i] + one[i]) << "frame " << i;
    EXPECT_EQ(out[2 * i + 1], -loop[i] - one[i]) << "frame " << i;
  }
  EXPECT_FALSE(mixer.Playing(2));
  EXPECT_EQ(mixer.FreeChannel(), 1);
  mixer.Halt(1);
  EXPECT_TRUE(mixer.Playing(0));

  // Paused, a channel is still playing but adds nothing, and goes on where it stopped.
  mixer.Pause(0);
  EXPECT_TRUE(mixer.Playing(0));
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out[0], 0);
  mixer.Resume(0);
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out[0], 102);
  EXPECT_EQ(out[2], 100);

  // Half volume halves; two loud channels clip at full scale instead of wrapping.
  MixClip loud = Ramp(4, 30000);
  mixer.Halt(0);
  mixer.Play(0, &loud, ChannelMixer::kMaxVolume / 2, false);
  mixer.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 15000);
  mixer.SetVolume(0, ChannelMixer::kMaxVolume);
  mixer.Play(1, &loud, ChannelMixer::kMaxVolume, false);
  mixer.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  mixer.HaltAll();
  EXPECT_FALSE(mixer.AnyPlaying());
}

TEST(ChannelMixerTest, SpreadsAMonoClipToBothSides) {
  MixClip mono;
  mono.channels = 1;
  for (int i = 0; i < 3000; ++i) mono.samples.push_back(std::int16_t(i));  // longer than one spreading stretch
  ChannelMixer mixer(1);
  mixer.Play(0, &mono, ChannelMixer::kMaxVolume, false);
  std::vector<std::int16_t> out(2 * 3000);
  mixer.Mix(out.data(), 3000);
  for (int i = 0; i < 3000; i += 499) {
    EXPECT_EQ(out[2 * i], i);
    EXPECT_EQ(out[2 * i + 1], i);
  }
  EXPECT_FALSE(mixer.Playing(0));
}

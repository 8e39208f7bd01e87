#include "engine/audio/MixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/ResourceName.h"

namespace engine {
namespace {

// The longest music loop is under a megabyte.
constexpr size_t kMaxClipBytes = 64u << 20;

int MixerVolume(float volume) { return (int)std::lround(std::clamp(volume, 0.0f, 1.0f) * ChannelMixer::kMaxVolume); }

// Closing a device waits for its last buffers to play out (SDL sleeps about three buffers,
// some 60 ms). With nothing playing there is nothing to hear, so the close goes on here
// while the caller carries on, and a process that ends meanwhile ends it. Never destroyed:
// a thread still joinable at exit would abort the process.
std::thread* gClosing = nullptr;

// Waits for a device closing in the background, and lets its subsystem go.
void FinishClosing() {
  if (!gClosing || !gClosing->joinable()) return;
  gClosing->join();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

// What the device's thread sees. It outlives the backend while the device closes: the
// backend lets go of `mixer` first, and from then on the device plays silence.
struct MixerBackend::Device {
  SDL_AudioDeviceID id = 0;
  ChannelMixer* mixer = nullptr;

  static void Fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<Device*>(self);
    if (device->mixer)
      device->mixer->Mix(reinterpret_cast<std::int16_t*>(stream), size_t(bytes) / (2 * sizeof(std::int16_t)));
    else
      SDL_memset(stream, 0, size_t(bytes));
  }
};

std::unique_ptr<MixerBackend> MixerBackend::Open(const std::filesystem::path& resources, std::string& error) {
  FinishClosing();  // one device at a time
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The clips' own rate (22.05 kHz), so they are kept as recorded instead of resampled and
  // held at twice the size; stereo with a short buffer keeps taps and hits tight. The device
  // may pick its own rate; format and channels stay as asked.
  auto device = std::make_unique<Device>();
  SDL_AudioSpec want{}, have{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &Device::Fill;
  want.userdata = device.get();
  device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device->id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const int rate = have.freq;
  std::unique_ptr<MixerBackend> backend(new MixerBackend(resources, std::move(device)));
  backend->rate_ = rate;
  backend->device_->mixer = &backend->mixer_;
  SDL_PauseAudioDevice(backend->device_->id, 0);  // a device opens paused
  return backend;
}

MixerBackend::MixerBackend(std::filesystem::path resources, std::unique_ptr<Device> device)
    : resources_(std::move(resources)), device_(std::move(device)), mixer_(kChannels), owner_(kChannels, 0) {}

MixerBackend::~MixerBackend() {
  SDL_LockAudioDevice(device_->id);
  const bool playing = mixer_.AnyPlaying();
  mixer_.HaltAll();
  device_->mixer = nullptr;  // no buffer reads a clip once they are freed
  SDL_UnlockAudioDevice(device_->id);
  if (playing) {
    // What was mixed last is heard to its end before the device goes.
    SDL_CloseAudioDevice(device_->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (!gClosing) gClosing = new std::thread;
  *gClosing = std::thread([device = std::move(device_)] { SDL_CloseAudioDevice(device->id); });
}

const MixClip* MixerBackend::Load(const std::string& clip) {
  auto found = clips_.find(clip);
  if (found != clips_.end()) return found->second.get();
  auto loaded = std::make_unique<MixClip>();
  std::string bytes, why;
  bool ok = false;
  if (!IsResourceName(clip)) {
    why = ResourceNameProblem(clip);
  } else if (!ReadRegularFile(resources_ / (clip + ".wav"), bytes, why, kMaxClipBytes)) {
    why = clip + ".wav " + why;
  } else {
    ok = ConvertWav(bytes, rate_, *loaded, why);
  }
  if (!ok) {
    LOG_WARN("audio", "cannot load clip \"%s\" (%s)", clip.c_str(), why.c_str());
    loaded.reset();
  }
  return (clips_[clip] = std::move(loaded)).get();
}

AudioBackend::Voice MixerBackend::Start(const std::string& clip, float volume, bool loop) {
  const MixClip* loaded = Load(clip);
  if (!loaded) return 0;
  SDL_LockAudioDevice(device_->id);
  int channel = mixer_.FreeChannel();
  if (channel >= 0) mixer_.Play(channel, loaded, MixerVolume(volume), loop);
  SDL_UnlockAudioDevice(device_->id);
  if (channel < 0) {
    LOG_DEBUG("audio", "all %d channels busy; \"%s\" skipped", kChannels, clip.c_str());
    return 0;
  }
  // The voice number holds its channel in its low part and a running count above it.
  starts_ = starts_ == (1 << 25) ? 1 : starts_ + 1;
  Voice voice = starts_ * kChannels + channel + 1;
  owner_[channel] = voice;
  return voice;
}

int MixerBackend::ChannelOf(Voice voice) const {
  if (voice <= 0) return -1;
  // Voice 38 gives 37 % 32 = 5. If channel 5 has since been given to voice 70, the owner differs
  // and 38 is rejected.
  int channel = (voice - 1) % kChannels;
  return owner_[channel] == voice ? channel : -1;
}

void MixerBackend::Stop(Voice voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  SDL_LockAudioDevice(device_->id);
  mixer_.Halt(channel);
  SDL_UnlockAudioDevice(device_->id);
  owner_[channel] = 0;
}

void MixerBackend::Pause(Voice voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    SDL_LockAudioDevice(device_->id);
    mixer_.Pause(channel);
    SDL_UnlockAudioDevice(device_->id);
  }
}

void MixerBackend::Resume(Voice voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    SDL_LockAudioDevice(device_->id);
    mixer_.Resume(channel);
    SDL_UnlockAudioDevice(device_->id);
  }
}

void MixerBackend::SetVolume(Voice voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    SDL_LockAudioDevice(device_->id);
    mixer_.SetVolume(channel, MixerVolume(volume));
    SDL_UnlockAudioDevice(device_->id);
  }
}

bool MixerBackend::IsPlaying(Voice voice) const {
  int channel = ChannelOf(voice);
  if (channel < 0) return false;
  SDL_LockAudioDevice(device_->id);
  bool playing = mixer_.Playing(channel);
  SDL_UnlockAudioDevice(device_->id);
  return playing;
}

}  // namespace engine

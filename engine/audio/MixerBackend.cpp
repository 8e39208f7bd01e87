#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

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

int MixerVolume(float volume) { return (int)std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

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

std::unique_ptr<MixerBackend> MixerBackend::Open(const std::filesystem::path& resources, std::string& error) {
  FinishClosing();  // one device at a time
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The clips' own rate (22.05 kHz), so they are kept as recorded instead of resampled and
  // held at twice the size; stereo with a short buffer keeps taps and hits tight. The device
  // may pick its own rate.
  if (Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 2, 512, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerBackend>(new MixerBackend(resources));
}

MixerBackend::MixerBackend(std::filesystem::path resources) : resources_(std::move(resources)), owner_(kChannels, 0) {}

MixerBackend::~MixerBackend() {
  const bool playing = Mix_Playing(-1) > 0;
  Mix_HaltChannel(-1);  // no channel may read a chunk once it is freed
  for (auto& [clip, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  if (playing) {
    // What was mixed last is heard to its end before the device goes.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (!gClosing) gClosing = new std::thread;
  *gClosing = std::thread([] { Mix_CloseAudio(); });
}

Mix_Chunk* MixerBackend::Load(const std::string& clip) {
  auto found = chunks_.find(clip);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  std::string bytes, why;
  if (!IsResourceName(clip)) {
    why = ResourceNameProblem(clip);
  } else if (!ReadRegularFile(resources_ / (clip + ".wav"), bytes, why, kMaxClipBytes)) {
    why = clip + ".wav " + why;
  } else if (!(chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1))) {
    why = Mix_GetError();
  }
  if (!chunk) LOG_WARN("audio", "cannot load clip \"%s\" (%s)", clip.c_str(), why.c_str());
  // Converting a clip to the device's format leaves its samples in a buffer sized for the
  // widest step of the conversion, twice what a mono clip made stereo needs: keep only them.
  if (chunk && chunk->allocated && chunk->alen > 0)
    if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
  chunks_[clip] = chunk;
  return chunk;
}

AudioBackend::Voice MixerBackend::Start(const std::string& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Load(clip);
  if (!chunk) return 0;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    LOG_DEBUG("audio", "all %d channels busy; \"%s\" skipped", kChannels, clip.c_str());
    return 0;
  }
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    LOG_DEBUG("audio", "cannot play \"%s\" (%s)", clip.c_str(), Mix_GetError());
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
  int channel = (voice - 1) % kChannels;
  return owner_[channel] == voice ? channel : -1;
}

void MixerBackend::Stop(Voice voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  owner_[channel] = 0;
}

void MixerBackend::Pause(Voice voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerBackend::Resume(Voice voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerBackend::SetVolume(Voice voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerBackend::IsPlaying(Voice voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine

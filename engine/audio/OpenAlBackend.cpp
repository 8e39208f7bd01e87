/*
 * Plays WAV clips through a fixed pool of OpenAL sources. Load turns a clip into a cached buffer,
 * Start attaches it to an idle source, and the voice it returns encodes that source and a running
 * count. The other voice calls use SourceOf to find the source again, and do nothing when a later
 * start has taken it over. Every AL call relies on the context that Open made current, which
 * device_ keeps alive until the destructor body is done.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

// Owns the device and its context, either of which may be null, so Open can return early at any
// stage. The context is released before it is destroyed, and the device is closed last because the
// context belongs to it.
struct OpenAlBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ~Device() {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::filesystem::path& resources, std::string& error) {
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(nullptr);
  if (!device->device) {
    error = "no OpenAL device";
    return nullptr;
  }
  device->context = alcCreateContext(device->device, nullptr);
  if (!device->context || !alcMakeContextCurrent(device->context)) {
    error = "cannot make an OpenAL context";
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(resources, std::move(device)));
}

OpenAlBackend::OpenAlBackend(std::filesystem::path resources, std::unique_ptr<Device> device)
    : resources_(std::move(resources)), device_(std::move(device)), sources_(kSources, 0), owner_(kSources, 0) {
  alGenSources(kSources, sources_.data());
  for (ALuint s : sources_) {
    // Sounds are not placed in space: every source sits on the listener.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
  }
}

// This body runs before the members are destroyed, so the context is still there for these calls.
// Sources go before buffers because OpenAL refuses to delete a buffer that is still attached to a
// source.
OpenAlBackend::~OpenAlBackend() {
  for (ALuint s : sources_) alSourceStop(s);  // no source may play a buffer once it is freed
  alDeleteSources(kSources, sources_.data());
  for (auto& [clip, buffer] : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
}

unsigned OpenAlBackend::Load(const std::string& clip) {
  if (auto found = buffers_.find(clip); found != buffers_.end()) return found->second;
  std::string why;
  std::optional<WavClip> wav = LoadWav(resources_ / (clip + ".wav"), why);
  ALuint buffer = 0;
  if (wav) {
    // ParseWav accepts only one or two channels of 8 or 16 bits, so these four formats cover every
    // clip that gets here.
    ALenum format = wav->channels == 1 ? (wav->bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                       : (wav->bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the parsed clip can go when Load returns.
    alBufferData(buffer, format, wav->samples.data(), ALsizei(wav->samples.size()), wav->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      buffer = 0;
      why = "OpenAL refused its samples";
    }
  }
  if (!buffer) LOG_WARN("audio", "cannot load clip \"%s\" (%s)", clip.c_str(), why.c_str());
  // A failed clip is stored as 0, so it is neither read nor logged again.
  buffers_[clip] = buffer;
  return buffer;
}

AudioBackend::Voice OpenAlBackend::Start(const std::string& clip, float volume, bool loop) {
  ALuint buffer = Load(clip);
  if (!buffer) return 0;
  int free = -1;
  for (int i = 0; i < kSources && free < 0; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
    // A source that has never played is in the initial state, not stopped. A paused one is passed
    // over, which keeps its sound available for Resume.
    if (state == AL_INITIAL || state == AL_STOPPED) free = i;
  }
  if (free < 0) {
    LOG_DEBUG("audio", "all %d sources busy; \"%s\" skipped", kSources, clip.c_str());
    return 0;
  }
  ALuint s = sources_[free];
  // A buffer can be changed only on a source that is neither playing nor paused, which the search
  // above ensures.
  alSourcei(s, AL_BUFFER, ALint(buffer));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  alSourcePlay(s);
  // The voice number holds its source in its low part and a running count above it.
  starts_ = starts_ == (1 << 25) ? 1 : starts_ + 1;
  // The third start on source 0 gives 3 * 32 + 0 + 1 = 97, and SourceOf gets back 96 % 32 = 0. The
  // added 1 and a count of at least 1 keep every voice above 0.
  Voice voice = starts_ * kSources + free + 1;
  owner_[free] = voice;
  return voice;
}

int OpenAlBackend::SourceOf(Voice voice) const {
  if (voice <= 0) return -1;
  int source = (voice - 1) % kSources;
  return owner_[source] == voice ? source : -1;
}

void OpenAlBackend::Stop(Voice voice) {
  int s = SourceOf(voice);
  if (s < 0) return;
  alSourceStop(sources_[s]);
  // With the owner cleared, later calls with this voice do nothing.
  owner_[s] = 0;
}

void OpenAlBackend::Pause(Voice voice) {
  if (int s = SourceOf(voice); s >= 0) alSourcePause(sources_[s]);
}

void OpenAlBackend::Resume(Voice voice) {
  if (int s = SourceOf(voice); s >= 0) {
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[s], AL_SOURCE_STATE, &state);
    // alSourcePlay restarts a source that is playing and replays one that has finished, so only a
    // paused one may be started here.
    if (state == AL_PAUSED) alSourcePlay(sources_[s]);
  }
}

void OpenAlBackend::SetVolume(Voice voice, float volume) {
  if (int s = SourceOf(voice); s >= 0) alSourcef(sources_[s], AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

bool OpenAlBackend::IsPlaying(Voice voice) const {
  int s = SourceOf(voice);
  if (s < 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[s], AL_SOURCE_STATE, &state);
  // Paused counts as playing, so a paused voice is not taken for one that ran out.
  return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace engine

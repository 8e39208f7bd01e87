/*
 * Turns play requests into voices on the installed backend and keeps the source's own state beside
 * them. The main clip has a single voice, which Play, Stop, Pause and UnPause control; one-shots
 * are kept in a separate list that those calls leave alone. AfterUpdate polls the backend to
 * notice finished sounds and passes on volume changes, and OnDisabled silences both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

float AudioListener::volume = 1;

// Voices and play state stay at their defaults, so the copy can never stop or pause a sound that
// the original started.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop), playOnStart(other.playOnStart) {}

// The product is clamped, not its factors: volume 2 with scale 0.25 gives 0.5, and a listener
// volume of 0.5 then makes it 0.25.
float AudioSource::EffectiveVolume(float scale) const {
  return Clamp01(volume * scale) * Clamp01(AudioListener::volume);
}

bool AudioSource::CanPlay(const std::string& what) const {
  if (!isActiveAndEnabled()) {
    LOG_WARN("audio", "%s: cannot play \"%s\" from a disabled source", gameObject().Path().c_str(), what.c_str());
    return false;
  }
  if (what.empty()) {
    LOG_WARN("audio", "%s: no clip to play", gameObject().Path().c_str());
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip)) return;
  AudioBackend& backend = AudioBackend::Get();
  if (voice_) backend.Stop(voice_);
  sentVolume_ = EffectiveVolume();
  // The backend may return 0 for no voice. The source still counts as playing until AfterUpdate
  // finds that the voice is not, and the clip is recorded as played either way.
  voice_ = backend.Start(clip, sentVolume_, loop);
  playing_ = true;
  paused_ = false;
  played_.push_back(clip);
}

void AudioSource::Stop() {
  if (voice_) AudioBackend::Get().Stop(voice_);
  voice_ = 0;
  playing_ = paused_ = false;
}

void AudioSource::Pause() {
  if (!playing_) return;
  // The voice is kept for UnPause. Clearing playing_ also keeps AfterUpdate from checking a paused
  // clip for its end.
  AudioBackend::Get().Pause(voice_);
  playing_ = false;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  AudioBackend::Get().Resume(voice_);
  playing_ = true;
  paused_ = false;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (!CanPlay(clipName)) return;
  // The volume is fixed here, as AfterUpdate sends later changes to the main voice only.
  if (AudioBackend::Voice v = AudioBackend::Get().Start(clipName, EffectiveVolume(volumeScale), false))
    oneShots_.push_back(v);
  played_.push_back(clipName);
}

void AudioSource::PlayClipAtPoint(World& world, const std::string& clipName, const Vec3& position, float volume) {
  GameObject& holder = world.CreateObject("One shot audio");
  holder.transform.SetPosition(position);
  auto* source = holder.AddComponent<AudioSource>();
  // Clip and volume must be set before Play, which reads both at once.
  source->clip = clipName;
  source->volume = volume;
  source->Play();
  world.Destroy(holder, kClipAtPointSeconds);
}

void AudioSource::Start() {
  if (playOnStart) Play();
}

void AudioSource::AfterUpdate() {
  AudioBackend& backend = AudioBackend::Get();
  // A clip that ran out stops the source; volume and listener changes reach the sound.
  if (playing_ && !backend.IsPlaying(voice_)) {
    voice_ = 0;
    playing_ = false;
  }
  // This also runs while paused, so a resumed clip already has the current volume.
  if (voice_ && EffectiveVolume() != sentVolume_) {
    sentVolume_ = EffectiveVolume();
    backend.SetVolume(voice_, sentVolume_);
  }
  std::erase_if(oneShots_, [&](AudioBackend::Voice v) { return !backend.IsPlaying(v); });
}

void AudioSource::OnDisabled() {
  // The sound goes with its source, one-shots included.
  Stop();
  for (AudioBackend::Voice v : oneShots_) AudioBackend::Get().Stop(v);
  oneShots_.clear();
}

ENGINE_COMPONENT(AudioSource) {
  r.Resource("clip", &AudioSource::clip, kSoundClip);
  r.Field("volume", &AudioSource::volume);
  r.Field("loop", &AudioSource::loop);
  r.Field("playOnStart", &AudioSource::playOnStart);
  r.Op("Play", &AudioSource::Play);
  r.Op("Stop", &AudioSource::Stop);
}

ENGINE_STATICS(AudioListener) { r.Static("volume", &AudioListener::volume); }

}  // namespace engine

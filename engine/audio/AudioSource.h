#pragma once
// Plays sound clips (resources by name, assets/resources/<clip>.wav). Headless, or with no
// sound device, sources keep their state (playing, volume, the clips started) and make no
// sound, so tests can read what would have been heard. The sound itself goes through the
// installed AudioBackend.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // Data only: the copy is silent until played.
  AudioSource(const AudioSource& other);

  std::string clip;  // resource name
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnStart = false;

  // Starts the clip from the beginning (restarting it if it was playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_; }
  // Plays a clip once over whatever the source plays, at volume × volumeScale.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  // Plays a clip once at a world position (a temporary source).
  static void PlayClipAtPoint(World& world, const std::string& clipName, const Vec3& position, float volume = 1);
  // How long the temporary source of PlayClipAtPoint lives, in game seconds.
  static constexpr float kClipAtPointSeconds = 3;

  // Every clip started by this source, in order (for tests and traces).
  const std::vector<std::string>& played() const { return played_; }

  void Start() override;
  void AfterUpdate() override;
  void OnDisabled() override;

 private:
  float EffectiveVolume(float scale = 1) const;
  bool CanPlay(const std::string& what) const;

  bool playing_ = false;
  bool paused_ = false;
  AudioBackend::Voice voice_ = 0;
  float sentVolume_ = 0;
  std::vector<AudioBackend::Voice> oneShots_;
  std::vector<std::string> played_;
};

// The global listener volume, 0..1; survives scene loads.
struct AudioListener {
  static float volume;
};

}  // namespace engine

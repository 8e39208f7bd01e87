#pragma once
// Plays sound clips (resources by name, assets/resources/<clip>.wav). Headless, or with no
// sound device, sources keep their state (playing, volume, the clips started) and make no
// sound, so tests can read what would have been heard.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;        // resource name
  float volume = 1;        // 0..1
  bool loop = false;
  bool playOnStart = false;

  void Play();
  void Stop();
  void Pause();
  bool isPlaying() const { return playing_; }
  // Plays a clip once over whatever the source plays, at volume × volumeScale.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  // Plays a clip once at a world position (a temporary source).
  static void PlayClipAtPoint(World& world, const std::string& clipName, const Vec3& position, float volume = 1);

  // Every clip started by this source, in order (for tests and traces).
  const std::vector<std::string>& played() const { return played_; }

  void Start() override;
  void OnDisabled() override;

 private:
  bool playing_ = false;
  std::vector<std::string> played_;
};

// The global listener volume, 0..1; survives scene loads.
struct AudioListener {
  static float volume;
};

}  // namespace engine

#pragma once
// Little particle effects, simulated here in Update (game time, so a paused game freezes
// them; deterministic, own random stream) and drawn by the renderer as camera-facing quads.
// The emitter's preset names an effect resource, assets/resources/<preset>.effect.json:
//
//   {"layers": [LAYER, ...]}
//
// where each LAYER is one stream of particles with the keys of ParticleLayer below, all
// optional: {"shape": "star", "burst": 24, "life": [0.8, 1.3], "velocity": [0, 3.5, 0],
// "startColor": "#ffe033", ...}. Bursts fire at Play, perSecond while playing, perMetre
// for each world unit the emitter moved. Particles live in world space, so they stay behind
// when the emitter moves on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Codec.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleShape : std::uint8_t { Soft, Star, Streak, Flame };
template <>
struct EnumNames<ParticleShape> {
  static constexpr std::pair<ParticleShape, std::string_view> kNames[] = {{ParticleShape::Soft, "soft"},
                                                                          {ParticleShape::Star, "star"},
                                                                          {ParticleShape::Streak, "streak"},
                                                                          {ParticleShape::Flame, "flame"}};
};

struct Particle {
  Vec3 position{0}, velocity{0};
  float age = 0, life = 1;
  float size0 = 1, size1 = 1;    // world units at birth and death
  float rotation = 0, spin = 0;  // degrees, degrees per second
  Color color0{1}, color1{1};
  ParticleShape shape = ParticleShape::Soft;
  bool additive = false;
  std::uint8_t layer = 0;  // which of the preset's layers made it

  float progress() const { return life > 0 ? Clamp01(age / life) : 1.0f; }
  float size() const { return size0 + (size1 - size0) * progress(); }
  Color color() const { return color0 + (color1 - color0) * progress(); }
};

// One stream of a preset's particles.
struct ParticleLayer {
  ParticleShape shape = ParticleShape::Soft;
  bool additive = false;
  int burst = 0;        // particles at Play
  float perSecond = 0;  // while playing
  float perMetre = 0;   // per world unit the emitter moved while playing
  Vec2 life{1, 1};      // seconds, random between
  Vec3 offset{0};       // spawn centre, in the emitter's own axes
  Vec3 area{0};         // half size of the spawn box, world axes
  Vec3 velocity{0};     // in the emitter's own axes
  float spread = 0;     // random extra speed in any direction
  float sideways = 0;   // random extra speed along the emitter's right axis, either way
  Vec3 gravity{0};
  float drag = 0;        // share of the velocity lost per second
  Vec2 startSize{1, 1};  // random between
  float endScale = 1;    // end size relative to start size
  Vec2 spin{0, 0};       // degrees per second, random between
  Color startColor{1}, endColor{1};
};

// The layers of a named effect resource, read on first use and kept; null (with the reason in
// `problem`, when given) for a missing or unreadable one.
const std::vector<ParticleLayer>* FindParticleEffect(const std::filesystem::path& assetsRoot, std::string_view name,
                                                     std::string* problem = nullptr);
// The layers an effect file describes. Throws FieldError naming the key at fault.
std::vector<ParticleLayer> ReadParticleEffect(const json& description);

class ParticleEmitter : public Component {
 public:
  static constexpr size_t kMaxParticles = 1500;

  std::string preset;  // an effect resource's name
  bool playOnStart = true;
  float rate = 1;  // scales how many particles are made
  float size = 1;  // scales their size

  void Play();   // starts emitting and fires the bursts
  void Stop();   // no new particles; the live ones play out
  void Clear();  // removes every live particle
  bool playing() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Validate() const override;  // the preset must be an effect the assets hold
  void OnCreated() override;
  void Start() override;
  void Update() override;
  // One simulation step (Update calls it with the frame's game time).
  void Simulate(float seconds);

 private:
  void Spawn(size_t layer, int count);
  float Random01();
  void Resolve();  // finds the preset's layers (once per Play)

  const std::vector<ParticleLayer>* layers_ = nullptr;
  std::string resolved_;  // the preset layers_ belongs to
  std::vector<Particle> particles_;
  std::vector<float> owed_;  // fractional particles per layer
  // What this step's gravity adds to a layer's particles' velocity and the share of it their
  // drag leaves, one for each layer.
  struct LayerStep {
    Vec3 fall{0};
    float keep = 1;
  };
  std::vector<LayerStep> steps_;
  Vec3 lastPosition_{0};
  bool playing_ = false;
  bool havePosition_ = false;
  std::uint64_t random_ = 0;
};

}  // namespace engine

#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

const std::map<std::string, std::vector<ParticleLayer>, std::less<>>& Presets() {
  static const auto presets = [] {
    std::map<std::string, std::vector<ParticleLayer>, std::less<>> p;
    ParticleLayer stars;
    stars.shape = ParticleShape::Star;
    stars.burst = 24;
    stars.life = {0.8f, 1.3f};
    stars.area = Vec3(0.2f);
    stars.velocity = {0, 3.5f, 0};
    stars.spread = 3.5f;
    stars.gravity = {0, -7, 0};
    stars.drag = 0.8f;
    stars.startSize = {0.45f, 0.65f};
    stars.endScale = 0.3f;
    stars.spin = {-360, 360};
    stars.startColor = {1, 0.88f, 0.2f, 1};
    stars.endColor = {1, 0.7f, 0.1f, 0};
    p["stars"] = {stars};

    ParticleLayer flame;
    flame.shape = ParticleShape::Flame;
    flame.additive = true;
    flame.perSecond = 45;
    flame.life = {0.45f, 0.85f};
    flame.area = {0.25f, 0.05f, 0.25f};
    flame.velocity = {0, 2.2f, 0};
    flame.spread = 0.35f;
    flame.startSize = {0.55f, 0.8f};
    flame.endScale = 0.2f;
    flame.spin = {-90, 90};
    flame.startColor = {1, 0.72f, 0.25f, 0.9f};
    flame.endColor = {0.9f, 0.18f, 0.04f, 0};
    ParticleLayer smoke;
    smoke.perSecond = 9;
    smoke.life = {2, 3};
    smoke.offset = {0, 0.9f, 0};
    smoke.area = {0.2f, 0.1f, 0.2f};
    smoke.velocity = {0, 1.3f, 0};
    smoke.spread = 0.3f;
    smoke.drag = 0.2f;
    smoke.startSize = {0.45f, 0.6f};
    smoke.endScale = 3.5f;
    smoke.spin = {-30, 30};
    smoke.startColor = {0.22f, 0.21f, 0.2f, 0.5f};
    smoke.endColor = {0.45f, 0.45f, 0.47f, 0};
    p["fire"] = {smoke, flame};

    ParticleLayer rain;
    rain.shape = ParticleShape::Streak;
    rain.perSecond = 450;
    rain.life = {0.8f, 1.0f};
    rain.offset = {0, 14, 0};
    rain.area = {25, 1, 25};
    rain.velocity = {0, -17, 0};
    rain.spread = 0.5f;
    rain.startSize = {0.035f, 0.05f};
    rain.startColor = {0.78f, 0.84f, 0.92f, 0.55f};
    rain.endColor = {0.78f, 0.84f, 0.92f, 0.45f};
    p["rain"] = {rain};

    ParticleLayer snow;
    snow.perSecond = 70;
    snow.life = {7, 9};
    snow.offset = {0, 11, 0};
    snow.area = {25, 1, 25};
    snow.velocity = {0, -1.4f, 0};
    snow.spread = 0.45f;
    snow.startSize = {0.1f, 0.2f};
    snow.startColor = {1, 1, 1, 0.95f};
    snow.endColor = {1, 1, 1, 0.6f};
    p["snow"] = {snow};

    ParticleLayer wake;
    wake.perMetre = 6;
    wake.life = {0.9f, 1.5f};
    wake.offset = {0, 0.05f, -1.2f};
    wake.area = {0.2f, 0, 0.2f};
    wake.velocity = {0, 0.9f, -0.4f};
    wake.sideways = 1.6f;
    wake.spread = 0.25f;
    wake.gravity = {0, -3, 0};
    wake.drag = 0.9f;
    wake.startSize = {0.3f, 0.5f};
    wake.endScale = 3;
    wake.spin = {-40, 40};
    wake.startColor = {0.95f, 0.98f, 1, 0.6f};
    wake.endColor = {0.9f, 0.95f, 1, 0};
    p["wake"] = {wake};
    return p;
  }();
  return presets;
}

}  // namespace

const std::vector<ParticleLayer>* FindParticlePreset(std::string_view name) {
  auto it = Presets().find(name);
  return it == Presets().end() ? nullptr : &it->second;
}

float ParticleEmitter::Random01() {
  // xorshift64*: the emitter's own stream, so effects never shift the game's chances.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  return float((random_ * 2685821657736338717ull) >> 40) / float(1 << 24);
}

void ParticleEmitter::OnCreated() {
  if (!FindParticlePreset(preset))
    LOG_WARN("render", "%s: unknown particle preset \"%s\" (stars, fire, rain, snow, wake)",
             gameObject().Path().c_str(), preset.c_str());
  // Seeded from the object's name, so a scene plays the same every run.
  random_ = 0x9E3779B97F4A7C15ull;
  for (char c : gameObject().name + preset) random_ = (random_ ^ std::uint64_t((unsigned char)c)) * 0x100000001B3ull;
  if (random_ == 0) random_ = 1;
}

void ParticleEmitter::Start() {
  lastPosition_ = transform().position();
  havePosition_ = true;
  if (playOnStart) Play();
}

void ParticleEmitter::Play() {
  playing_ = true;
  if (const auto* layers = FindParticlePreset(preset))
    for (size_t i = 0; i < layers->size(); ++i) Spawn(i, int(std::lround(float((*layers)[i].burst) * rate)));
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Update() { Simulate(time().deltaTime); }

void ParticleEmitter::Simulate(float seconds) {
  Vec3 here = transform().position();
  float moved = havePosition_ ? glm::length(here - lastPosition_) : 0.0f;
  lastPosition_ = here;
  havePosition_ = true;
  if (seconds <= 0) return;

  for (Particle& p : particles_) p.age += seconds;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

  const auto* layers = FindParticlePreset(preset);
  if (!layers) return;
  owed_.resize(layers->size(), 0);
  for (Particle& p : particles_) {
    const ParticleLayer& layer = (*layers)[std::min<size_t>(p.layer, layers->size() - 1)];
    p.velocity += layer.gravity * seconds;
    p.velocity *= std::max(0.0f, 1.0f - layer.drag * seconds);
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
  }
  if (!playing_) return;
  // A jump (a teleport, a respawn) is not sailing: no wake for it.
  if (moved > 20.0f) moved = 0;
  for (size_t i = 0; i < layers->size(); ++i) {
    const ParticleLayer& layer = (*layers)[i];
    owed_[i] += (layer.perSecond * seconds + layer.perMetre * moved) * rate;
    int count = int(owed_[i]);
    owed_[i] -= float(count);
    Spawn(i, count);
  }
}

void ParticleEmitter::Spawn(size_t layerIndex, int count) {
  const auto* layers = FindParticlePreset(preset);
  if (!layers || layerIndex >= layers->size()) return;
  const ParticleLayer& layer = (*layers)[layerIndex];
  const Transform& t = transform();
  Quat rotation = t.rotation();
  Vec3 origin = t.position() + rotation * layer.offset;
  auto signedRandom = [this] { return Random01() * 2 - 1; };
  for (int n = 0; n < count && particles_.size() < kMaxParticles; ++n) {
    Particle p;
    p.layer = std::uint8_t(layerIndex);
    p.shape = layer.shape;
    p.additive = layer.additive;
    p.position = origin + layer.area * Vec3(signedRandom(), signedRandom(), signedRandom());
    Vec3 jitter(signedRandom(), signedRandom(), signedRandom());
    p.velocity = rotation * layer.velocity + jitter * layer.spread + t.right() * (signedRandom() * layer.sideways);
    p.life = glm::mix(layer.life.x, layer.life.y, Random01());
    p.size0 = glm::mix(layer.startSize.x, layer.startSize.y, Random01()) * size;
    p.size1 = p.size0 * layer.endScale;
    p.rotation = Random01() * 360;
    p.spin = glm::mix(layer.spin.x, layer.spin.y, Random01());
    p.color0 = layer.startColor;
    p.color1 = layer.endColor;
    particles_.push_back(p);
  }
}

ENGINE_COMPONENT(ParticleEmitter) {
  r.Field("preset", &ParticleEmitter::preset);
  r.Field("playOnStart", &ParticleEmitter::playOnStart);
  r.Field("rate", &ParticleEmitter::rate);
  r.Field("size", &ParticleEmitter::size);
  r.Op("Play", &ParticleEmitter::Play);
  r.Op("Stop", &ParticleEmitter::Stop);
  r.Op("Clear", &ParticleEmitter::Clear);
}

}  // namespace engine

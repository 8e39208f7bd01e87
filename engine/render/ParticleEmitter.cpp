/*
 * Reads layered particle effects from JSON and simulates them for each emitter. FindParticleEffect
 * parses a file once and keeps either its layers or the reason it failed; Resolve points the
 * emitter at those shared layers. Each Simulate step ages and moves the live particles, then turns
 * time and distance into a count for Spawn, which Play also calls directly for bursts. Simulate
 * uses whatever layers_ holds, so a changed preset takes effect only at the next Resolve, from
 * Start or Play.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Reads one layer key by key; unknown keys are errors, so a typo never loads silently.
ParticleLayer ReadLayer(const json& j) {
  if (!j.is_object()) throw FieldError("expected a layer object, got " + JsonKind(j));
  ParticleLayer l;
  ReadContext ctx;
  for (const auto& [key, value] : j.items()) {
    // The field's own type picks the Codec, so a key is parsed according to its declaration in
    // ParticleLayer.
    auto read = [&, &value = value](auto& field) { Codec<std::decay_t<decltype(field)>>::Read(value, field, ctx); };
    try {
      if (key == "shape")
        read(l.shape);
      else if (key == "additive")
        read(l.additive);
      else if (key == "burst")
        read(l.burst);
      else if (key == "perSecond")
        read(l.perSecond);
      else if (key == "perMetre")
        read(l.perMetre);
      else if (key == "life")
        read(l.life);
      else if (key == "offset")
        read(l.offset);
      else if (key == "area")
        read(l.area);
      else if (key == "velocity")
        read(l.velocity);
      else if (key == "spread")
        read(l.spread);
      else if (key == "sideways")
        read(l.sideways);
      else if (key == "gravity")
        read(l.gravity);
      else if (key == "drag")
        read(l.drag);
      else if (key == "startSize")
        read(l.startSize);
      else if (key == "endScale")
        read(l.endScale);
      else if (key == "spin")
        read(l.spin);
      else if (key == "startColor")
        read(l.startColor);
      else if (key == "endColor")
        read(l.endColor);
      else if (key != "comment")
        throw FieldError("unknown key");
    } catch (const FieldError& e) {
      // Each level puts its place in front, so a bad value ends up reading like "layers: item 2:
      // life: ...", with the file name added by FindParticleEffect.
      throw FieldError(key + ": " + e.what());
    }
  }
  if (l.burst < 0 || l.perSecond < 0 || l.perMetre < 0)
    throw FieldError("burst, perSecond and perMetre are never negative");
  return l;
}

// Emitters keep plain pointers to the vectors in effects. Entries are never erased, and a std::map
// leaves its elements in place as others are added, so those pointers stay valid.
struct EffectCache {
  std::map<std::string, std::vector<ParticleLayer>, std::less<>> effects;
  std::map<std::string, std::string, std::less<>> problems;
};

EffectCache& Effects() {
  static EffectCache cache;
  return cache;
}

}  // namespace

std::vector<ParticleLayer> ReadParticleEffect(const json& description) {
  if (!description.is_object() || !description.contains("layers") || !description["layers"].is_array())
    throw FieldError("expected {\"layers\": [...]}");
  for (const auto& [key, value] : description.items())
    if (key != "layers" && key != "comment") throw FieldError("unknown key \"" + key + "\"");
  std::vector<ParticleLayer> layers;
  for (size_t i = 0; i < description["layers"].size(); ++i) {
    try {
      layers.push_back(ReadLayer(description["layers"][i]));
    } catch (const FieldError& e) {
      throw FieldError("layers: item " + std::to_string(i) + ": " + e.what());
    }
  }
  // A particle stores its layer index in a std::uint8_t, so the count must fit in one.
  if (layers.empty() || layers.size() > 255) throw FieldError("layers: from 1 to 255 layers");
  return layers;
}

const std::vector<ParticleLayer>* FindParticleEffect(const std::filesystem::path& assetsRoot, std::string_view name,
                                                     std::string* problem) {
  if (assetsRoot.empty()) {
    if (problem) *problem = "no assets folder to read effects from";
    return nullptr;
  }
  const std::string file = "resources/" + std::string(name) + ".effect.json";
  const std::string key = (assetsRoot / file).string();
  EffectCache& cache = Effects();
  if (auto it = cache.effects.find(key); it != cache.effects.end()) return &it->second;
  // Failures are kept too: a missing or broken file is not read again, even if it is mended while
  // the program runs.
  if (auto it = cache.problems.find(key); it != cache.problems.end()) {
    if (problem) *problem = it->second;
    return nullptr;
  }
  std::string why, text;
  // Without slashes or dots a name can reach neither a subfolder nor a parent of resources.
  bool plain = !name.empty() && name.find_first_of("/\\.") == std::string_view::npos;
  if (!plain) {
    why = "\"" + std::string(name) + "\" is not an effect name";
  } else if (!ReadRegularFile(assetsRoot / file, text, why)) {
    why = "no effect \"" + std::string(name) + "\" (" + file + ": " + why + ")";
  } else {
    json description = json::parse(text, nullptr, false);
    try {
      if (description.is_discarded()) throw FieldError("malformed JSON");
      // The right side runs before the map is indexed, so a description that throws leaves no
      // empty entry to be found later as a valid effect.
      return &(cache.effects[key] = ReadParticleEffect(description));
    } catch (const FieldError& e) {
      why = file + ": " + e.what();
    }
  }
  if (problem) *problem = why;
  cache.problems[key] = why;
  return nullptr;
}

float ParticleEmitter::Random01() {
  // xorshift64*: the emitter's own stream, so effects never shift the game's chances.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  // The shift leaves the top 24 bits, which a float holds exactly; the largest, 16777215 /
  // 16777216, is still below 1.
  return float((random_ * 2685821657736338717ull) >> 40) / float(1 << 24);
}

void ParticleEmitter::Validate() const {
  std::string problem;
  // With no assets folder the check is skipped, and Resolve warns instead.
  if (!world().assetsRoot().empty() && !FindParticleEffect(world().assetsRoot(), preset, &problem))
    throw FieldCheck("preset", problem);
}

void ParticleEmitter::Resolve() {
  if (layers_ && resolved_ == preset) return;
  std::string problem;
  layers_ = FindParticleEffect(world().assetsRoot(), preset, &problem);
  resolved_ = preset;
  if (!layers_) LOG_WARN("render", "%s: no particles: %s", gameObject().Path().c_str(), problem.c_str());
}

void ParticleEmitter::OnCreated() {
  // Seeded from the object's name, so a scene plays the same every run.
  random_ = 0x9E3779B97F4A7C15ull;
  for (char c : gameObject().name + preset) random_ = (random_ ^ std::uint64_t((unsigned char)c)) * 0x100000001B3ull;
  // Zero would stay zero through every shift and xor, and Random01 would return nothing else.
  if (random_ == 0) random_ = 1;
}

void ParticleEmitter::Start() {
  // The next step measures from here, so placing the object before Start owes no perMetre
  // particles.
  lastPosition_ = transform().position();
  havePosition_ = true;
  Resolve();
  if (playOnStart) Play();
}

void ParticleEmitter::Play() {
  playing_ = true;
  Resolve();
  // Rounds to the nearest whole, halves upward: a burst of 5 at rate 0.5 makes 3. Calling Play
  // while already playing fires the bursts again.
  if (layers_)
    for (size_t i = 0; i < layers_->size(); ++i) Spawn(i, int(std::lround(float((*layers_)[i].burst) * rate)));
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Update() { Simulate(time().deltaTime); }

void ParticleEmitter::Simulate(float seconds) {
  Vec3 here = transform().position();
  float moved = havePosition_ ? glm::length(here - lastPosition_) : 0.0f;
  lastPosition_ = here;
  havePosition_ = true;
  // The position is already recorded, so distance covered while time stands still leaves no trail
  // afterwards.
  if (seconds <= 0) return;

  // One pass ages the particles, drops those at the end of their life (the others keep
  // their order) and moves the rest. A layer's gravity and drag over the step are worked out
  // once for all its particles.
  const auto* layers = layers_;
  const size_t layerCount = layers ? layers->size() : 0;
  if (steps_.size() < layerCount) steps_.resize(layerCount);
  for (size_t i = 0; i < layerCount; ++i) {
    const ParticleLayer& layer = (*layers)[i];
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. Drag 20 would give -1 and throw particles
    // backwards, hence the floor at 0.
    steps_[i] = {layer.gravity * seconds, std::max(0.0f, 1.0f - layer.drag * seconds)};
  }
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.life) continue;
    // With no layers the particles stop moving but still age and expire.
    if (layerCount > 0) {
      // Particles may outlive a change to a preset with fewer layers; their index is then clamped
      // to the last one.
      const LayerStep& step = steps_[std::min<size_t>(p.layer, layerCount - 1)];
      p.velocity += step.fall;
      p.velocity *= step.keep;
      p.position += p.velocity * seconds;
      p.rotation += p.spin * seconds;
    }
    // Survivors slide down over the dropped ones; kept never passes i, so no unread particle is
    // overwritten.
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);

  if (!layers) return;
  owed_.resize(layers->size(), 0);
  // Leaving only now lets a stopped emitter's live particles play out.
  if (!playing_) return;
  // A jump (a teleport, a respawn) is not sailing: no wake for it.
  if (moved > 20.0f) moved = 0;
  for (size_t i = 0; i < layers->size(); ++i) {
    const ParticleLayer& layer = (*layers)[i];
    // Fractions carry over, so slow rates don't depend on the frame length: at 0.48 particles a
    // step, the third step reaches 1.44, spawns one and keeps 0.44.
    owed_[i] += (layer.perSecond * seconds + layer.perMetre * moved) * rate;
    int count = int(owed_[i]);
    owed_[i] -= float(count);
    Spawn(i, count);
  }
}

void ParticleEmitter::Spawn(size_t layerIndex, int count) {
  const auto* layers = layers_;
  if (!layers || layerIndex >= layers->size() || count <= 0) return;  // most frames owe no new particle
  const ParticleLayer& layer = (*layers)[layerIndex];
  const Transform& t = transform();
  Quat rotation = t.rotation();
  Vec3 origin = t.position() + rotation * layer.offset;
  auto signedRandom = [this] { return Random01() * 2 - 1; };
  // Particles beyond the cap are lost, not postponed, since Simulate has already taken them off
  // owed_.
  for (int n = 0; n < count && particles_.size() < kMaxParticles; ++n) {
    Particle p;
    p.layer = std::uint8_t(layerIndex);
    // Looks are copied into the particle, so it can be drawn without its layer.
    p.shape = layer.shape;
    p.additive = layer.additive;
    p.position = origin + layer.area * Vec3(signedRandom(), signedRandom(), signedRandom());
    Vec3 jitter(signedRandom(), signedRandom(), signedRandom());
    // The jitter is not rotated and varies per axis, so spread follows world axes.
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

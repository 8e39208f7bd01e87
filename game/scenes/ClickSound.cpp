#include "game/scenes/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void PlayClickSound(engine::World& world) {
  engine::GameObject* camera = world.FindWithTag(tags::kMainCamera);
  // A scene without a main camera still clicks, from the origin.
  engine::Vec3 at = camera ? camera->transform.position() : engine::Vec3(0);
  engine::AudioSource::PlayClipAtPoint(world, resources::kClickSound, at);
}

}  // namespace harbour

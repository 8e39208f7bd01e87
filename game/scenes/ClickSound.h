#pragma once
// The click every button makes: the clip "BUTTON", once, at the main camera.
namespace engine {
class World;
}

namespace harbour {
void PlayClickSound(engine::World& world);
}

#pragma once
// Showing a rewarded video through the advertising service: shown at once when one is
// loaded, otherwise one is asked for so the next press finds it. The scene's registered
// reward handler hears how it went.
namespace engine {
class World;
}

namespace harbour {

// True when a video started.
bool ShowRewardedVideo(engine::World& world);
// Asks for the next video unless one is loaded or loading.
void PrepareRewardedVideo(engine::World& world);

}  // namespace harbour

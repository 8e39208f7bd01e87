#include "sailing_level.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/physics/Collider.h"
#include "engine/platform/FrameRate.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderQueue.h"
#include "engine/scene/World.h"
#include "game/presentation/fpsset.h"
#include "game/state/StaticVariables.h"

namespace bench {
namespace {

// Whether an object and everything below it only stand there: drawn, or solid, and nothing
// else (no behaviour, no trigger, no light or sound, not the water).
bool Idle(const engine::GameObject& o) {
  for (const auto& c : o.components()) {
    if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c.get())) {
      if (engine::RenderQueue::IsWater(*mesh)) return false;  // the sea is not scenery: there is one
      continue;
    }
    if (dynamic_cast<const engine::ModelRenderer*>(c.get())) continue;
    auto* collider = dynamic_cast<const engine::Collider*>(c.get());
    if (!collider || collider->isTrigger) return false;
  }
  for (const engine::GameObject* child : o.children())
    if (!Idle(*child)) return false;
  return true;
}

}  // namespace

size_t AddIdleScenery(engine::World& world, int copies) {
  std::vector<engine::GameObject*> idle;
  for (engine::GameObject* root : world.Roots())
    if (root->activeSelf() && Idle(*root)) idle.push_back(root);
  for (int k = 1; k <= copies; ++k)
    for (engine::GameObject* o : idle)
      if (engine::GameObject* copy = world.Instantiate(*o))
        copy->transform.SetPosition(o->transform.position() + engine::Vec3(-3000.0f * float(k), 0, -3000.0f));
  return idle.size();
}

std::unique_ptr<engine::World> SailingLevel(const Sailing& how) {
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  auto world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
  world->screen = {1280, 720};
  engine::Options options;
  options.headless = !how.drawn;
  engine::InstallPlatform(*world, options);
  engine::PrefStore::OpenInMemory();
  engine::PrefStore::SetInt("Transport", 1);
  harbour::StaticVariables::my_levelSelected = 1;
  world->StartScene("Transport");
  if (!how.traffic)
    for (const char* name : {"RoadTraffic", "TransportLevel1/Traffic"}) world->Find(name)->SetActive(false);
  AddIdleScenery(*world, how.sceneryCopies);
  world->Frame(kDt);
  world->FindWithComponent("CraneController")->SendMessage("CloseHelp");
  for (int i = 0; i < 8 * 60; ++i) world->Frame(kDt);
  world->input.QueueKey("1", true);
  for (int i = 0; i < 2 * 60; ++i) world->Frame(kDt);
  // Drawn only from here (the renderer goes last, after every other system): the ten
  // seconds before would take far longer drawn, and look no different.
  if (how.drawn) {
    world->AddSystem<engine::GlRenderer>();
    for (int i = 0; i < 3; ++i) world->Frame(kDt);
    return world;
  }
  // A headless benchmark runs minutes of the level. Straight on, the ship would lie pressed
  // against a moored ship from 25 s on; with the wheel hard to starboard from 15 s it sails
  // a steady circle of some 30 m in open water north of the loading quay from 19 s, touching
  // nothing, for as long as the benchmark runs.
  for (int i = 0; i < 5 * 60; ++i) world->Frame(kDt);
  world->input.QueueKey("D", true);
  for (int i = 0; i < 5 * 60; ++i) world->Frame(kDt);
  return world;
}

bool OpenWindow(engine::Window& window, benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string why;
  if (window.Open("bench", 1280, 720, why)) return true;
  state.SkipWithError(why.c_str());
  return false;
}

void Unpaced(engine::World* world) {
  if (world)
    for (harbour::fpsset* f : world->FindComponents<harbour::fpsset>()) f->SetEnabled(false);
  engine::FrameRate::vSync = false;
  engine::FrameRate::targetFrameRate = 0;
}

}  // namespace bench

#include "game/level/ButtonsHandler.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/scenes/ClickSound.h"
#include "game/scenes/GameConfigs.h"
#include "game/scenes/SceneNames.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

namespace {
void ShowAd(const char* placement) {
  if (GameConfigs::Instance) GameConfigs::Instance->ShowAd(placement);
}

// Every way out of a level passes through the loading screen.
void LoadThroughLoading(engine::World& world, const char* scene) {
  StaticVariables::sv_LoadScene = scene;
  world.LoadScene(scenes::kLoading);
}

bool Up(const engine::Ref<engine::GameObject>& page) { return page && page->activeInHierarchy(); }

bool PausePageShowing() {
  GameManager* gm = GameManager::Instance;
  return gm && Up(gm->Pause_UI);
}

// A level can be paused while it runs or loads, never over one of its own pages or once it
// has ended: a pause on top of the fail page would hand a failed level back on resume.
bool CanPause(const engine::World& world) {
  GameManager* gm = GameManager::Instance;
  if (world.time.timeScale <= 0 || StaticVariables::sv_levelComplete || StaticVariables::sv_levelFailed) return false;
  if (!gm) return true;
  return !Up(gm->Pause_UI) && !Up(gm->LevelFail_UI) && !Up(gm->LevelComplete_UI) && !Up(gm->ContinuePage) &&
         !Up(gm->WatchVideoPage);
}
}  // namespace

// Desktop keys: Escape or P pauses a running level and resumes a paused one. Only the
// scene's first handler listens, so a key press is one press.
void ButtonsHandler::Update() {
  const auto& input = world().input;
  if (!input.GetKeyDown("Escape") && !input.GetKeyDown("P")) return;
  if (world().FindComponent<ButtonsHandler>() != this) return;
  if (PausePageShowing() && world().time.timeScale == 0)
    Resume_Pressed();
  else if (CanPause(world()))
    Pause_Pressed();
}

void ButtonsHandler::Pause_Pressed() {
  if (!CanPause(world())) return;
  ShowAd("pause");
  runningBeforePause_ = GameManager::Is_GameStart;
  GameManager::Is_GameStart = false;
  if (GameManager::Instance) GameManager::Instance->PauseCome();
  world().time.timeScale = 0;
  PlayClickSound(world());
}

void ButtonsHandler::Resume_Pressed() {
  PlayClickSound(world());
  world().time.timeScale = 1;
  if (GameManager::Instance) GameManager::Instance->PauseGo();
  // A pause during the crane's loading resumes the loading, not a drive not yet handed over.
  if (!runningBeforePause_) GameManager::Is_GameStart = false;
  runningBeforePause_ = true;
}

// The same level again: the chosen level numbers are left as they are.
void ButtonsHandler::Replay_Pressed() {
  ShowAd("pause");
  world().time.timeScale = 1;
  PlayClickSound(world());
  const char* scene = nullptr;
  const GameMode mode = CurrentMode();
  if (mode == GameMode::Transport) {
    engine::PrefStore::SetInt(keys::kTransport, 1);
    scene = scenes::kTransport;
  } else if (mode == GameMode::Passenger) {
    engine::PrefStore::SetInt(keys::kPassenger, 1);
    scene = scenes::kPassengers;
  } else {
    return;
  }
  LoadThroughLoading(world(), scene);
}

void ButtonsHandler::Next_Pressed() {
  ShowAd("levelcomplete");
  PlayClickSound(world());
  StaticVariables::sv_goToLvl = true;
  LoadThroughLoading(world(), scenes::kMenu);
}

void ButtonsHandler::Home_Pressed() {
  ShowAd("levelfail");
  GameManager::Is_GameStart = false;
  if (GameManager::Instance) GameManager::Instance->PauseGo();
  world().time.timeScale = 1;
  PlayClickSound(world());
  LoadThroughLoading(world(), scenes::kMenu);
}

void ButtonsHandler::Home_L() {
  ShowAd("levelcomplete");
  GameManager::Is_GameStart = false;
  if (GameManager::Instance) GameManager::Instance->PauseGo();
  world().time.timeScale = 1;
  PlayClickSound(world());
  StaticVariables::sv_goToMenu = true;
  LoadThroughLoading(world(), scenes::kMenu);
}

void ButtonsHandler::RateNowPressed() {
  PlayClickSound(world());
  if (GameManager::Instance) GameManager::Instance->RemoveRateUs();
}

void ButtonsHandler::RateNo() {
  PlayClickSound(world());
  if (GameManager::Instance) GameManager::Instance->RemoveRateUs();
}

void ButtonsHandler::Continue_Pressed() { Invoke(&ButtonsHandler::Continue_Fun, 0.2f); }

// Back to the menu's main page, through the menu manager's own operation.
void ButtonsHandler::Continue_Fun() {
  PlayClickSound(world());
  world().time.timeScale = 1;
  if (engine::GameObject* menu = world().FindWithComponent("MenuManager"))
    if (engine::Component* manager = menu->GetComponent("MenuManager")) manager->Call("Menuu_Come");
}

ENGINE_COMPONENT(ButtonsHandler) {
  r.Op("Pause_Pressed", &ButtonsHandler::Pause_Pressed);
  r.Op("Resume_Pressed", &ButtonsHandler::Resume_Pressed);
  r.Op("Replay_Pressed", &ButtonsHandler::Replay_Pressed);
  r.Op("Next_Pressed", &ButtonsHandler::Next_Pressed);
  r.Op("Home_Pressed", &ButtonsHandler::Home_Pressed);
  r.Op("Home_L", &ButtonsHandler::Home_L);
  r.Op("RateNowPressed", &ButtonsHandler::RateNowPressed);
  r.Op("RateNo", &ButtonsHandler::RateNo);
  r.Op("Continue_Pressed", &ButtonsHandler::Continue_Pressed);
  r.Op("Continue_Fun", &ButtonsHandler::Continue_Fun);
}

}  // namespace harbour

#include "game/level/ButtonsHandler.h"

#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/menu/MenuManager.h"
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
  static const engine::Key kEscape("Escape"), kPause("P");
  if (!input.GetKeyDown(kEscape) && !input.GetKeyDown(kPause)) return;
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

// Back to the menu's main page.
void ButtonsHandler::Continue_Fun() {
  PlayClickSound(world());
  world().time.timeScale = 1;
  if (MenuManager::Instance) MenuManager::Instance->Menuu_Come();
}

// The first presses of Play are counted; from the third on each asks for the menu advert.
void ButtonsHandler::Play_M_Pressed() {
  int presses = engine::PrefStore::GetInt(keys::kIsFirstTime);
  if (presses < 3)
    engine::PrefStore::SetInt(keys::kIsFirstTime, presses + 1);
  else
    ShowAd("menu");
  PlayClickSound(world());
  world().time.timeScale = 1;
  if (MenuManager* menu = MenuManager::Instance) {
    menu->ThemeSelectionIn();
    menu->MoveShip();  // the menu ship sets sail as the player heads for the water
  }
}

void ButtonsHandler::Settings_Pressed() {
  if (MenuManager::Instance) MenuManager::Instance->Settings_Come();
  PlayClickSound(world());
}

void ButtonsHandler::Back_Sett_Pressed() {
  if (MenuManager* menu = MenuManager::Instance) {
    menu->Menuu_Come();
    menu->Settings_Go();
  }
  PlayClickSound(world());
}

void ButtonsHandler::Back_LS_Pressed() {
  PlayClickSound(world());
  if (MenuManager::Instance) MenuManager::Instance->LvlSel_Go();
}

void ButtonsHandler::Back_SS_Pressed() {
  PlayClickSound(world());
  world().time.timeScale = 1;
  world().LoadScene(scenes::kShipSelection);
}

void ButtonsHandler::Play_SS_Pressed() {
  PlayClickSound(world());
  world().time.timeScale = 1;
  world().LoadScene(scenes::kAllLevels);
}

void ButtonsHandler::MoreGames_Pressed() {
  MoreGames();
  PlayClickSound(world());
}

void ButtonsHandler::MoreGames() {
  if (GameConfigs::Instance) GameConfigs::Instance->MoreGames();
}

// Sharing, achievements and leaderboards have no service behind them: these only click.
void ButtonsHandler::Btn_Sound() { PlayClickSound(world()); }
void ButtonsHandler::SharePressed() { PlayClickSound(world()); }
void ButtonsHandler::ShareNo() { PlayClickSound(world()); }
void ButtonsHandler::Achievements() { PlayClickSound(world()); }
void ButtonsHandler::LeaderBoard() { PlayClickSound(world()); }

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
  r.Op("Play_M_Pressed", &ButtonsHandler::Play_M_Pressed);
  r.Op("Settings_Pressed", &ButtonsHandler::Settings_Pressed);
  r.Op("Back_Sett_Pressed", &ButtonsHandler::Back_Sett_Pressed);
  r.Op("Back_LS_Pressed", &ButtonsHandler::Back_LS_Pressed);
  r.Op("Back_SS_Pressed", &ButtonsHandler::Back_SS_Pressed);
  r.Op("Play_SS_Pressed", &ButtonsHandler::Play_SS_Pressed);
  r.Op("MoreGames_Pressed", &ButtonsHandler::MoreGames_Pressed);
  r.Op("MoreGames", &ButtonsHandler::MoreGames);
  r.Op("Btn_Sound", &ButtonsHandler::Btn_Sound);
  r.Op("SharePressed", &ButtonsHandler::SharePressed);
  r.Op("ShareNo", &ButtonsHandler::ShareNo);
  r.Op("Achievements", &ButtonsHandler::Achievements);
  r.Op("LeaderBoard", &ButtonsHandler::LeaderBoard);
}

}  // namespace harbour

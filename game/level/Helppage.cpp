/*
 * Walks the player through the controls by counting taps, and closes the crane's loading view in
 * transport mode. Start either schedules BasicHelp, which stops the world's time, or puts the
 * panel away. From then on On_Touch_Normal drives the steps: each tap starts time again, raises
 * tapcount, and clears the old hint or closes the page. CloseHelpPage branches on the game mode,
 * and for transport it leaves the rest to ActiveCam. The time scale is shared with the whole
 * world, so every way out of BasicHelp's stop has to set it back to 1.
 */
#include "game/level/Helppage.h"

#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameManager.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/CraneController.h"
#include "game/missions/GoodsController.h"
#include "game/scenes/Show.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

bool Helppage::Help_Over = false;
Helppage* Helppage::Instance = nullptr;

namespace {
void SetLine(const engine::Ref<engine::Text>& text, const char* line) {
  if (text) text->text = line;
}

// A picture's place on screen is its anchored position, so moves go through it.
engine::RectTransform* Rect(const engine::Ref<engine::GameObject>& o) {
  return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// Moves one coordinate of the anchored position, 0 for x and 1 for y, from wherever it is now to
// the given value, so callers must place the picture first. The tween is started on the same
// object that GoDrag later hands to Tween::Stop.
void SlideAxis(const engine::Ref<engine::GameObject>& o, int axis, float to, engine::TweenOptions options) {
  engine::RectTransform* rect = Rect(o);
  if (!rect) return;
  engine::Ref<engine::RectTransform> target(rect);
  engine::Tween::ValueTo(
      *o, rect->anchoredPosition[axis], to,
      [target, axis](float v) {
        // The tween can outlast the picture, so the reference is tested at each step.
        if (target) target->anchoredPosition[axis] = v;
      },
      std::move(options));
}

bool HintsWanted() { return StaticVariables::my_levelSelected == 1; }
}  // namespace

void Helppage::OnCreated() {
  Instance = this;
  Show(Hand_Ster, false);
  Show(Hand_Slid, false);
  Show(WarningSet, false);
}

// Only the first passenger level, not yet over, gets the help; elsewhere the panel is
// put away so it catches no taps. The passenger level number outlives the mode, so the
// mode is checked too: a cargo level never stops for the passenger instruction.
void Helppage::Start() {
  Help_Over = false;
  const bool passengerMode = IsPassengerMode();
  if (passengerMode && StaticVariables::my_levelSelectedP == 1 && !StaticVariables::sv_levelFailed &&
      !StaticVariables::sv_levelComplete) {
    tapcount = 0;
    Invoke(&Helppage::BasicHelp, 1);
  } else {
    // Later passenger levels have no help to tap through: the drive is handed over when the
    // first level's help would have shown, or the player could never set off.
    if (passengerMode) Invoke(&Helppage::HandOverDrive, 1);
    // The hand-over is already queued when the panel goes inactive, so it depends on delayed calls
    // still running for an inactive object. CloseHelpPage depends on the same for ActiveCam.
    gameObject().SetActive(false);
  }
}

void Helppage::HandOverDrive() {
  // The flags are tested again because the level can end during the one-second delay.
  if (GameManager::Instance && !StaticVariables::sv_levelFailed && !StaticVariables::sv_levelComplete)
    GameManager::Instance->MyCarGui_Come();
}

void Helppage::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// The game waits, stopped, for the first tap.
void Helppage::BasicHelp() {
  Show(WarningSet, true);
  SetLine(MaterInst, "Transport the passengers within time\ncollect required stars");
  world().time.timeScale = 0;
}

void Helppage::On_Touch_Normal() {
  // Comes before the skipHelp test, so that skipping the hints does not leave the game stopped.
  world().time.timeScale = 1;
  const int t = tapcount;
  tapcount = t + 1;
  if (StaticVariables::skipHelp) return;
  // The first tap hands over the drive, the second brings the wheel hint 3 s later, the third the
  // camera hint 3 s later, and the fourth closes the page. Further taps only raise the count.
  switch (t) {
    case 0:
      if (GameManager::Instance) GameManager::Instance->MyCarGui_Come();
      GoDrag();
      break;
    case 1:
      GoDrag();
      Invoke(&Helppage::ShowHelpForSteer, 3);
      break;
    case 2:
      GoDrag();
      Invoke(&Helppage::ShowHelpForCamDrag, 3);
      break;
    case 3:
      CloseHelpPage();
      break;
    default:
      break;
  }
}

// The hands' PingPong tweens have no end of their own, so they are stopped as well as hidden;
// otherwise the next hint could set a second tween on a hand that is still moving.
void Helppage::GoDrag() {
  if (Hand_Ster) engine::Tween::Stop(*Hand_Ster);
  if (Hand_Slid) engine::Tween::Stop(*Hand_Slid);
  Show(Hand_Ster, false);
  Show(Hand_Slid, false);
  Show(WarningSet, false);
}

void Helppage::ShowHelpForAccelarator() {
  if (!HintsWanted()) return;
  Show(WarningSet, true);
  SetLine(MaterInst, "\n1.Use Lever to move Ship forward/backward.");
  Show(Hand_Slid, true);
  SlideAxis(Hand_Slid, 1, 20, {.time = 0.75f, .delay = 0.5f, .ease = "linear", .loop = engine::LoopType::PingPong});
}

void Helppage::ShowHelpForSteer() {
  if (!HintsWanted()) return;
  Show(WarningSet, true);
  // The lever hint may still have its hand moving, as this hint can also be called directly.
  if (Hand_Slid) engine::Tween::Stop(*Hand_Slid);
  Show(Hand_Slid, false);
  SetLine(MaterInst, "Use wheel to turn ship.");
  Show(Hand_Ster, true);
  if (Hand_Ster)
    engine::Tween::RotateTo(
        *Hand_Ster, {0, 0, 270},
        {.time = 0.8f, .ease = "linear", .loop = engine::LoopType::PingPong, .space = engine::Space::Local});
}

void Helppage::ShowHelpForCamDrag() {
  if (!HintsWanted()) return;
  Show(WarningSet, true);
  SetLine(MaterInst, "Tap and drag to change Camera View.");
  Show(Hand_Slid, true);
  // Has to come before SlideAxis, which starts from the current position: the hand then swings
  // between x -300 and x 300 at y -100, wherever the lever hint left it.
  if (engine::RectTransform* rect = Rect(Hand_Slid)) rect->anchoredPosition = {-300, -100};
  SlideAxis(Hand_Slid, 0, 300, {.time = 1, .delay = 0.1f, .ease = "linear", .loop = engine::LoopType::PingPong});
}

// Transport: the crane starts loading and the crane's view ends 8 s later. Passenger:
// the hints go away.
void Helppage::CloseHelpPage() {
  // In a mode other than these two, nothing happens and the panel stays up.
  const GameMode mode = CurrentMode();
  if (mode == GameMode::Transport) {
    if (CraneController* crane = CraneController::Instance)
      if (crane->Crane)
        if (auto* animator = crane->Crane->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    gameObject().SetActive(false);
    Invoke(&Helppage::ActiveCam, 8);
  } else if (mode == GameMode::Passenger) {
    GoDrag();
    gameObject().SetActive(false);
  }
}

// Gives the ship back to the physics by clearing kinematic, and swaps the crane's container for
// the ones on the ship, so the cargo appears to have been loaded.
void Helppage::ActiveCam() {
  if (CameViewManager::Instance) CameViewManager::Instance->DoorCloseCam();
  if (CraneController* crane = CraneController::Instance) {
    if (crane->my_ship) crane->my_ship->SetKinematic(false);
    Show(crane->CraneContainer, false);
  }
  if (GoodsController::Instance) Show(GoodsController::Instance->ShipContainers, true);
}

void Helppage::SkipMyHelp() {
  // CloseHelpPage leaves the time scale alone, so BasicHelp's stop is lifted here.
  world().time.timeScale = 1;
  CloseHelpPage();
}

ENGINE_COMPONENT(Helppage) {
  r.Static("Help_Over", &Helppage::Help_Over);
  r.Field("Hand_Ster", &Helppage::Hand_Ster);
  r.Field("Hand_Slid", &Helppage::Hand_Slid);
  r.Field("MaterInst", &Helppage::MaterInst);
  r.Field("WarningSet", &Helppage::WarningSet);
  r.Field("tapcount", &Helppage::tapcount);
  r.Op("BasicHelp", &Helppage::BasicHelp);
  r.Op("On_Touch_Normal", &Helppage::On_Touch_Normal);
  r.Op("GoDrag", &Helppage::GoDrag);
  r.Op("ShowHelpForAccelarator", &Helppage::ShowHelpForAccelarator);
  r.Op("ShowHelpForSteer", &Helppage::ShowHelpForSteer);
  r.Op("ShowHelpForCamDrag", &Helppage::ShowHelpForCamDrag);
  r.Op("CloseHelpPage", &Helppage::CloseHelpPage);
  r.Op("ActiveCam", &Helppage::ActiveCam);
  r.Op("SkipMyHelp", &Helppage::SkipMyHelp);
}

}  // namespace harbour

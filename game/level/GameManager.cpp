/*
 * Runs one level from set-up to win, fail or resume. OnCreated switches on the chosen level and
 * ship, sets the star goal and clears flags left by the last level; Start then zeroes the star
 * count, which it shows against that goal, so the order matters. Later calls count stars, swap
 * pages and end the drive, and ResetShip takes back a fail by returning the ship to its respawn
 * record. Much of the state is static or in the preference store, shared with the buttons, ship,
 * timer and video code, so it outlives the scene.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/level/CharsDisplay.h"
#include "game/level/Helppage.h"
#include "game/level/LevelCompletePage.h"
#include "game/level/LevelEnd.h"
#include "game/level/TimeManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/RewardVideoScript.h"
#include "game/menu/watchvideo.h"
#include "game/missions/BackBorderCheck.h"
#include "game/missions/FrontBorderCheck.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Show.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/GearSystem.h"
#include "game/ship/ShipController.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"

namespace harbour {

// Set in OnCreated and cleared in OnDestroyed, so it can be null and callers test it first.
GameManager* GameManager::Instance = nullptr;
int GameManager::TOTALSCORE = 0;
int GameManager::BONUSSCORE = 0;
int GameManager::LEVELSCORE = 0;
int GameManager::PickUpPoints = 0;
int GameManager::PickUpPointsCount = 0;
bool GameManager::Is_GameStart = false;
engine::Ref<engine::GameObject> GameManager::AI_Ship;
bool GameManager::Is_DriveStart = false;
int GameManager::targetRing = 0;
bool GameManager::AllStarsCollected = false;

namespace {

// Indexed by level minus one: level 1 needs 2 stars and level 20 needs 28. The goals do not rise
// throughout; level 11 drops from 15 to 9.
constexpr int kStarGoals[] = {2, 4, 5, 8, 10, 12, 12, 12, 15, 15, 9, 20, 20, 22, 23, 24, 25, 26, 27, 28};
constexpr int kOtherStarGoal = 5;
constexpr int kMaxUnlockedLevel = 20;
constexpr float kMusicVolume = 0.75f;
constexpr float kMusicFade = 3;
const engine::Vec3 kSharedScreenShipPosition{631.5f, 123.4f, 151.6f};

// The entry of a scene list at a 0-based index, or null when the list has none there.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // index.
  if (index < 0 || index >= int(list.size())) return nullptr;
  return list[size_t(index)].get();
}

// The entry for a 1-based number such as a chosen level; any int is safe, even INT_MIN.
engine::GameObject* Numbered(const std::vector<engine::Ref<engine::GameObject>>& list, int number) {
  // Testing before subtracting matters: INT_MIN - 1 would overflow.
  return number < 1 ? nullptr : At(list, number - 1);
}

// A missing source is skipped, so a scene without the track is merely silent.
void PlayAndFadeIn(const engine::Ref<engine::AudioSource>& music) {
  if (!music) return;
  music->Play();
  engine::Tween::AudioTo(music->gameObject(), kMusicVolume, {.time = kMusicFade});
}

void StopMusic(const engine::Ref<engine::AudioSource>& music) {
  if (music) music->Stop();
}

// Slides a UI element's anchored y to `to`, starting from wherever it is when the tween begins.
void SlideY(engine::GameObject& panel, float to, float delay) {
  // The callback runs long after this function returns, so it holds a Ref and tests it again on
  // each step.
  engine::Ref<engine::RectTransform> rect = panel.GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Filled by the first callback, not here, so a delayed slide starts from where earlier ones left
  // the panel. Going from -480 to -350, t = 0.5 gives -480 + 130 * 0.5 = -415. It is shared so
  // that copies of the callback see the same start.
  auto from = std::make_shared<std::optional<float>>();
  engine::Tween::ValueTo(panel, 0, 1,
                         [rect, from, to](float t) {
                           if (!rect) return;
                           if (!*from) *from = rect->anchoredPosition.y;
                           rect->anchoredPosition.y = **from + (to - **from) * t;
                         },
                         {.time = 1, .delay = delay, .ease = "linear"});
}

}  // namespace

// Levels outside the table, such as 0 or 21, get the fallback goal of 5.
int GameManager::StarGoal(int level) {
  if (level >= 1 && level <= int(std::size(kStarGoals))) return kStarGoals[level - 1];
  return kOtherStarGoal;
}

// --- creation

void GameManager::OnCreated() {
  Instance = this;
  // A pause sets the world's time scale to 0; a new level must not begin frozen.
  world().time.timeScale = 1;
  PickUpPointsCount = 0;

  // Each mode has its own level list, chosen level number and ship preference. In neither mode is
  // a level placed or a goal set.
  if (IsTransportMode()) {
    PlaceLevelAndShip(Levels, StaticVariables::my_levelSelected, keys::kSelectBus);
    SetRingsAsGoal();
  } else if (IsPassengerMode()) {
    PlaceLevelAndShip(LevelsP, StaticVariables::my_levelSelectedP, keys::kSelectShip);
    SetRingsAsGoalP();
  }

  // The fail page must start hidden: LevelFail takes an active one to mean the level has already
  // failed and returns early.
  Show(SharePopUp, false);
  Show(LevelFail_UI, false);
  Show(LevelComplete_UI, false);
  Show(WatchVideoPage, false);
  Show(Pause_UI, false);
  Show(Controls_UI, true);
  Show(ContinuePage, false);

  // LevelWin shows no page while the failed flag is set, LevelFail none while the complete flag is
  // set, and pausing is refused for either, so both must be down before play.
  StaticVariables::sv_levelFailed = false;
  StaticVariables::sv_levelComplete = false;
  LevelEnd::Clear();
  // The ship's stop flags and speed are class-wide and outlive the last level: a level that
  // ended with the ship held (won, failed, moored at a border) must not hold this one's ship.
  ShipController::shallowWater = false;
  ShipController::mSpeed = 0;
  ShipController::mTargetSpeed = 0;
  FrontBorderCheck::Is_Front = false;
  BackBorderCheck::Is_Back = false;

  ShowAll(AtBallEffect, false);
}

// The two numbers count differently: level is 1-based, while the stored ship number is a 0-based
// index. Level 3 switches on roots[2], but a stored ship of 3 switches on player_Ships[3].
void GameManager::PlaceLevelAndShip(const std::vector<engine::Ref<engine::GameObject>>& roots, int level,
                                    const char* shipKey) {
  // The selection screens only offer levels and ships the scene has; a bad number leaves
  // that part switched off rather than failing.
  engine::GameObject* root = Numbered(roots, level);
  if (root) root->SetActive(true);
  engine::GameObject* ship = At(player_Ships, engine::PrefStore::GetInt(shipKey));
  if (!ship) return;
  ship->SetActive(true);
  // The level root's first child marks the starting place. Only its position is taken; the ship
  // keeps its own rotation.
  if (root && root->GetChild(0)) ship->transform.SetPosition(root->GetChild(0)->transform.position());
}

// Takes no argument so that it can be registered as an operation below; the level comes from the
// transport mode's choice, and the P version reads the passenger one.
void GameManager::SetRingsAsGoal() { SetGoal(StaticVariables::my_levelSelected); }

void GameManager::SetRingsAsGoalP() { SetGoal(StaticVariables::my_levelSelectedP); }

// Sets the number that CheckLevelComplete compares against and the counter shows; the goal is set
// even when the scene has no task text.
void GameManager::SetGoal(int level) {
  int goal = StarGoal(level);
  targetRing = goal;
  PickUpPoints = 1;
  if (TaskTest) TaskTest->text = "TASK:Collect " + std::to_string(goal) + " Stars";
}

// --- start

void GameManager::Start() {
  // Stays false until MyCarGui_Come hands over the drive.
  Is_GameStart = false;
  AllStarsCollected = false;
  // Replaces whatever the scene put in this field. OnCreated has switched the chosen ship on by
  // now.
  my_playerShip = world().FindWithTag(tags::kVehicle);
  // Must be zeroed before ShowStarCount, which reads the stored number; with a goal of 2 the
  // counter then opens at "0/2".
  engine::PrefStore::SetInt(keys::kCollectedRings, 0);
  For_Sounds();
  ShowStarCount();
  // What the respawn record held before this level: a reset only trusts a record that a
  // star of this level has written since.
  levelStartPosi_ = watchvideo::ShipPosi;
  levelStartRot_ = watchvideo::ShipRot;
}

// Another manager may have taken over Instance before this one goes, and its pointer must survive.
void GameManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// Finds the three tracks by object name, then leaves only the level music playing.
void GameManager::For_Sounds() {
  Play_BGS = world().FindComponent<engine::AudioSource>("Play_BGS");
  LF_BGS = world().FindComponent<engine::AudioSource>("LF_BGS");
  LC_BGS = world().FindComponent<engine::AudioSource>("LC_BGS");
  PlayAndFadeIn(Play_BGS);
  StopMusic(LF_BGS);
  StopMusic(LC_BGS);
}

// --- stars and the task panel

void GameManager::CheckLevelComplete() {
  // Call once per star. Reaching the goal only raises AllStarsCollected and does not end the
  // level: with a goal of 2, the first star stores 1 and the second stores 2 and raises the flag.
  int collected = engine::PrefStore::GetInt(keys::kCollectedRings) + 1;
  engine::PrefStore::SetInt(keys::kCollectedRings, collected);
  ShowStarCount();
  if (collected >= targetRing) AllStarsCollected = true;
}

// Stars past the goal still count, but the counter stops at the goal: "3/2" reads as a fault.
void GameManager::ShowStarCount() {
  if (!TargetText) return;
  // Seven stars against a goal of 5 show as "5/5"; the inner max keeps a negative goal from making
  // the shown count negative.
  int shown = std::min(engine::PrefStore::GetInt(keys::kCollectedRings), std::max(targetRing, 0));
  TargetText->text = std::to_string(shown) + "/" + std::to_string(targetRing);
}

// Each slide lasts one second, so the panel moves to -480 during second 2 to 3, rests there, and
// moves on to -350 during second 7 to 8.
void GameManager::showStarTask() {
  if (!TaskDisplay_UI) return;
  SlideY(*TaskDisplay_UI, -480, 2);
  SlideY(*TaskDisplay_UI, -350, 7);
}

// --- the drive

void GameManager::MyCarGui_Come() {
  // ResetShip ends up here too, so a resumed level goes through the same timer reset and steering
  // display as a fresh one.
  if (TimeManager::Instance) TimeManager::Instance->ResetTimer();
  Is_GameStart = true;
  Is_DriveStart = true;
  ShowAll(mySteer_Slider, true);
}

void GameManager::MyCarGui_Go() { ShowAll(mySteer_Slider, false); }

// --- win and fail

void GameManager::LevelWin() {
  // These flags are set before the test for an earlier fail, so a win that comes after a fail
  // still holds the ship but opens no page and unlocks nothing.
  Is_GameStart = false;
  ShipController::shallowWater = true;
  StaticVariables::sv_levelComplete = true;
  if (StaticVariables::sv_levelFailed) return;

  Show(Controls_UI, false);
  Show(TaskDisplay_UI, false);
  // The scores must be in place before the page is switched on, because the page pays from
  // TOTALSCORE: 1000 for the level plus 500 bonus.
  LEVELSCORE = 1000;
  TOTALSCORE = 1500;
  BONUSSCORE = 500;
  Show(LevelComplete_UI, true);  // the page pays TOTALSCORE

  // Winning the highest unlocked level of the mode (or a later one) unlocks the next, up to 20.
  std::string key;
  // In neither mode does key get a value, and the unlock below is skipped.
  int level = 0;
  if (IsTransportMode()) {
    key = StaticVariables::prefs_Lvls;
    level = StaticVariables::my_levelSelected;
  } else if (IsPassengerMode()) {
    key = StaticVariables::prefs_LvlsP;
    level = StaticVariables::my_levelSelectedP;
  }
  if (!key.empty()) {
    // One win moves the limit by one step at most. Winning level 3 with 3 unlocked stores 4;
    // replaying level 2 then changes nothing, and a stored 20 stays at 20.
    int unlocked = engine::PrefStore::GetInt(key);
    if (level >= unlocked && unlocked < kMaxUnlockedLevel) engine::PrefStore::SetInt(key, unlocked + 1);
  }

  StopMusic(Play_BGS);
  PlayAndFadeIn(LC_BGS);
}

void GameManager::LevelFail() {
  Is_GameStart = false;
  ShipController::shallowWater = true;
  // A fail after a win, or a second fail while the page is up, stops at the return below, so the
  // music is not restarted and the video is not offered twice.
  bool alreadyWon = StaticVariables::sv_levelComplete;
  StaticVariables::sv_levelFailed = true;
  if (alreadyWon || (LevelFail_UI && LevelFail_UI->activeSelf())) return;

  Show(Controls_UI, false);
  Show(TaskDisplay_UI, false);
  StopMusic(Play_BGS);
  PlayAndFadeIn(LF_BGS);
  ShowLevelFailPage();
  // Beside the fail page, while a rewarded video is ready, the video page offers it for a few
  // seconds: watched to the end it carries the level on.
  auto* ads = world().GetSystem<engine::AdsService>();
  // The offer needs a page carrying this component, an ads service and a ready video; if one is
  // lacking, the fail page stands alone.
  watchvideo* offer = WatchVideoPage ? WatchVideoPage->GetComponent<watchvideo>() : nullptr;
  if (offer && ads && ads->IsRewardedReady()) {
    // The page goes on before ShowBar, so the bar starts on an active object.
    Show(WatchVideoPage, true);
    offer->ShowBar();
  }
}

// Closes an open help page first, so the two pages are not up together.
void GameManager::ShowLevelFailPage() {
  if (Helppage::Instance) Helppage::Instance->CloseHelpPage();
  Show(LevelFail_UI, true);
}

// --- resume after a video

void GameManager::ResetShip() {
  // Takes back what LevelFail did: the end flags, the hold on the ship, the hidden panels and the
  // music.
  LevelEnd::Clear();
  Is_GameStart = true;
  ShipController::shallowWater = false;
  StaticVariables::sv_levelFailed = false;
  world().time.timeScale = 1;
  StaticVariables::sv_levelComplete = false;
  Is_DriveStart = true;

  Show(Controls_UI, true);
  Show(TaskDisplay_UI, true);
  Show(WatchVideoPage, false);
  if (CraneCameraControl::obj) CraneCameraControl::obj->islevelFial = false;

  // May replace my_playerShip with the recorded ship, so it has to run before the controller is
  // looked up below; otherwise the wrong ship would be enabled.
  PutShipAtRespawn();
  if (GearSystem::Instance) GearSystem::Instance->SetLever(GearSystem::kNeutral);
  MyCarGui_Come();

  // A ship that has no controller is given one, so whichever ship was put back can be steered.
  if (my_playerShip) {
    if (ShipController* controller = my_playerShip->GetComponent<ShipController>())
      controller->SetEnabled(true);
    else
      my_playerShip->AddComponent<ShipController>();
  }
  // A kinematic body ignores forces; clearing the flag lets physics move the other ship again.
  if (AI_Ship)
    if (auto* body = AI_Ship->GetComponent<engine::Rigidbody>()) body->SetKinematic(false);

  // A level lost on time resumes with 30 seconds.
  if (TimeManager* keeper = TimeManager::Instance;
      keeper && keeper->displayMinutes <= 0 && keeper->displaySeconds <= 1) {
    TimeManager::timerfalse = false;
    TimeManager::guiTime = 30;
  }

  if (Play_BGS) Play_BGS->Play();
  StopMusic(LF_BGS);

  // The camera object goes off now, and Setcamagain brings it back 0.1 seconds later, once the
  // ship is in its new place.
  Show(Cam, false);
  Invoke(&GameManager::Setcamagain, 0.1f);
}

void GameManager::PutShipAtRespawn() {
  // The recorded respawn ship if there is one; otherwise the player's ship, put back at the
  // last star of this level when one was collected, else left where it is.
  bool recordedShip = bool(watchvideo::Ship);
  // The record is static and may come from an earlier level. If the pose still equals the one
  // saved in Start, no star has written it since; a change in either position or rotation counts
  // as new.
  bool recordedThisLevel = watchvideo::ShipPosi != levelStartPosi_ || watchvideo::ShipRot != levelStartRot_;
  if (recordedShip) my_playerShip = watchvideo::Ship;
  if (!my_playerShip) my_playerShip = world().FindWithTag(tags::kVehicle);
  // A recorded ship is moved even when the pose has not changed; a ship found by tag is moved only
  // for a pose recorded in this level.
  if (!my_playerShip || (!recordedShip && !recordedThisLevel)) return;

  my_playerShip->transform.SetPosition(watchvideo::ShipPosi);
  // A record with no valid rotation (all zero) keeps the ship's heading.
  float length = std::sqrt(glm::dot(watchvideo::ShipRot, watchvideo::ShipRot));
  // Dividing by the length gives the unit quaternion a rotation needs, and the threshold avoids
  // dividing by zero. A ship from ShipSelectedCall has an all-zero record, so it is moved but not
  // turned.
  if (length > 1e-4f) my_playerShip->transform.SetRotation(watchvideo::ShipRot / length);
}

void GameManager::Setcamagain() { Show(Cam, true); }

// --- pause

void GameManager::PauseCome() {
  // Only swaps the panels; the pause button's handler stops time and clears Is_GameStart.
  Show(Controls_UI, false);
  Show(Pause_UI, true);
}

void GameManager::PauseGo() {
  Show(Controls_UI, true);
  Show(Pause_UI, false);
  // Set even if the drive had not begun when the pause came, so Resume_Pressed clears it again
  // after this call in that case.
  Is_GameStart = true;
}

// --- driver figure

void GameManager::CheckDriver() {
  if (!CharsDisplay::Instance) return;
  // The figure shows only in camera view 2; other values hide it.
  if (CameraFollow::camviewvalue == 2)
    CharsDisplay::Instance->PilotPresence();
  else
    CharsDisplay::Instance->PilotAbsent();
}

// --- rewarded video to continue

void GameManager::lvlstartvideo() {
  // The mode is written before the video is requested, so it already reads "reset" when the
  // request is made.
  Show(WatchVideoPage, false);
  MenuManager::videomode = "reset";
  if (RewardVideoScript::mee) RewardVideoScript::mee->ShowRewardBasedVideo();
}

// --- pop-ups and the coin text

void GameManager::SharePopUpPAge() { Show(SharePopUp, true); }

void GameManager::CallRateAfterDelayShare() { Invoke(&GameManager::SharePopUpPAge, 0.2f); }

void GameManager::ShareClick() { Show(SharePopUp, false); }

void GameManager::RemoveShare() { Show(SharePopUp, false); }

void GameManager::AsksharePopUp() { Show(FBSharePopup, true); }

void GameManager::HideFbShare() { Show(FBSharePopup, false); }

// Both buttons of the rate pop-up end here, whatever the answer.
void GameManager::RemoveRateUs() { Show(Ratepopup, false); }

// Waits one second before the coin text is refreshed.
void GameManager::ShareCoins() { Invoke(&GameManager::AddCash, 1); }

// Adds no money: it only rewrites the page's text from the balance the store holds.
void GameManager::AddCash() {
  if (LevelCompletePage::Instance && LevelCompletePage::Instance->Cash_Avail)
    LevelCompletePage::Instance->Cash_Avail->text = std::to_string(StoreManager::GetCash());
}

// --- saved score

void GameManager::SaveScore() {
  // The read-back leaves TOTALSCORE equal to the stored value.
  engine::PrefStore::SetInt(keys::kSavedScore, TOTALSCORE);
  GetSavedScore();
}

// Not a plain getter: it overwrites TOTALSCORE with the saved score, and when nothing is saved it
// sets the total to 0 and stores that, so the key exists from then on.
int GameManager::GetSavedScore() {
  if (engine::PrefStore::HasKey(keys::kSavedScore)) {
    TOTALSCORE = engine::PrefStore::GetInt(keys::kSavedScore);
    return TOTALSCORE;
  }
  TOTALSCORE = 0;
  engine::PrefStore::SetInt(keys::kSavedScore, 0);
  return 0;
}

// --- shared-screen ship

void GameManager::ShipSelectedCall() {
  // This ship number is 1-based, so 1 means player_Ships[0], unlike the 0-based preference used
  // when a level is placed.
  engine::GameObject* original = Numbered(player_Ships, StaticVariables::my_shipSelected);
  if (!original) return;
  engine::GameObject* copy = world().Instantiate(*original);
  if (!copy) return;
  copy->transform.SetPosition(kSharedScreenShipPosition);
  // The identity rotation, with w first.
  copy->transform.SetRotation(engine::Quat(1, 0, 0, 0));
  copy->SetActive(true);
  // The copy becomes both the player's ship and the recorded respawn ship, so a later ResetShip
  // returns this copy to the same spot.
  my_playerShip = copy;
  watchvideo::Ship = copy;
  watchvideo::ShipPosi = kSharedScreenShipPosition;
  // All zero stands for "no rotation recorded"; PutShipAtRespawn then keeps the ship's heading.
  watchvideo::ShipRot = engine::Quat(0, 0, 0, 0);
}

// The strings are separate from the C++ names, so renaming a member does not rename its entry. The
// music sources and AI_Ship are not listed because code sets them, nor are helpers that take
// arguments, such as SetGoal.
ENGINE_COMPONENT(GameManager) {
  r.Field("Levels", &GameManager::Levels);
  r.Field("LevelsP", &GameManager::LevelsP);
  r.Field("player_Ships", &GameManager::player_Ships);
  r.Field("LevelFail_UI", &GameManager::LevelFail_UI);
  r.Field("LevelComplete_UI", &GameManager::LevelComplete_UI);
  r.Field("Pause_UI", &GameManager::Pause_UI);
  r.Field("Controls_UI", &GameManager::Controls_UI);
  r.Field("TaskDisplay_UI", &GameManager::TaskDisplay_UI);
  r.Field("mySteer_Slider", &GameManager::mySteer_Slider);
  r.Field("SharePopUp", &GameManager::SharePopUp);
  r.Field("Ratepopup", &GameManager::Ratepopup);
  r.Field("FBSharePopup", &GameManager::FBSharePopup);
  r.Field("WatchVideoPage", &GameManager::WatchVideoPage);
  r.Field("ContinuePage", &GameManager::ContinuePage);
  r.Field("Cam", &GameManager::Cam);
  r.Field("AtBallEffect", &GameManager::AtBallEffect);
  r.Field("TargetText", &GameManager::TargetText);
  r.Field("TaskTest", &GameManager::TaskTest);
  r.Field("my_playerShip", &GameManager::my_playerShip);
  r.Static("TOTALSCORE", &GameManager::TOTALSCORE);
  r.Static("BONUSSCORE", &GameManager::BONUSSCORE);
  r.Static("LEVELSCORE", &GameManager::LEVELSCORE);
  r.Static("PickUpPoints", &GameManager::PickUpPoints);
  r.Static("PickUpPointsCount", &GameManager::PickUpPointsCount);
  r.Static("Is_GameStart", &GameManager::Is_GameStart);
  r.Static("Is_DriveStart", &GameManager::Is_DriveStart);
  r.Static("targetRing", &GameManager::targetRing);
  r.Static("AllStarsCollected", &GameManager::AllStarsCollected);
  r.Op("SetRingsAsGoal", &GameManager::SetRingsAsGoal);
  r.Op("SetRingsAsGoalP", &GameManager::SetRingsAsGoalP);
  r.Op("For_Sounds", &GameManager::For_Sounds);
  r.Op("CheckLevelComplete", &GameManager::CheckLevelComplete);
  r.Op("showStarTask", &GameManager::showStarTask);
  r.Op("MyCarGui_Come", &GameManager::MyCarGui_Come);
  r.Op("MyCarGui_Go", &GameManager::MyCarGui_Go);
  r.Op("LevelWin", &GameManager::LevelWin);
  r.Op("LevelFail", &GameManager::LevelFail);
  r.Op("ShowLevelFailPage", &GameManager::ShowLevelFailPage);
  r.Op("ResetShip", &GameManager::ResetShip);
  r.Op("Setcamagain", &GameManager::Setcamagain);
  r.Op("PauseCome", &GameManager::PauseCome);
  r.Op("PauseGo", &GameManager::PauseGo);
  r.Op("CheckDriver", &GameManager::CheckDriver);
  r.Op("lvlstartvideo", &GameManager::lvlstartvideo);
  r.Op("SharePopUpPAge", &GameManager::SharePopUpPAge);
  r.Op("CallRateAfterDelayShare", &GameManager::CallRateAfterDelayShare);
  r.Op("ShareClick", &GameManager::ShareClick);
  r.Op("RemoveShare", &GameManager::RemoveShare);
  r.Op("AsksharePopUp", &GameManager::AsksharePopUp);
  r.Op("HideFbShare", &GameManager::HideFbShare);
  r.Op("RemoveRateUs", &GameManager::RemoveRateUs);
  r.Op("ShareCoins", &GameManager::ShareCoins);
  r.Op("AddCash", &GameManager::AddCash);
  r.Op("SaveScore", &GameManager::SaveScore);
  r.Op("GetSavedScore", &GameManager::GetSavedScore);
  r.Op("ShipSelectedCall", &GameManager::ShipSelectedCall);
}

}  // namespace harbour

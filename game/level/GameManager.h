#pragma once
// Runs one level: switches on the chosen level and ship, sets the star goal, counts the
// stars, hands the drive to the player, and is the one place that declares the level won
// or failed (paying, unlocking the next level, switching the music, showing the pages).
// One per level scene, on the object named "GameManager"; others reach it via Instance.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioSource;
}

namespace harbour {

class GameManager : public engine::Component {
 public:
  // --- set in the scene
  std::vector<engine::Ref<engine::GameObject>> Levels;   // transport level roots, level n at n-1
  std::vector<engine::Ref<engine::GameObject>> LevelsP;  // passenger level roots
  std::vector<engine::Ref<engine::GameObject>> player_Ships;
  engine::Ref<engine::GameObject> LevelFail_UI;
  engine::Ref<engine::GameObject> LevelComplete_UI;
  engine::Ref<engine::GameObject> Pause_UI;
  engine::Ref<engine::GameObject> Controls_UI;
  engine::Ref<engine::GameObject> TaskDisplay_UI;
  std::vector<engine::Ref<engine::GameObject>> mySteer_Slider;  // steering wheel and throttle lever
  engine::Ref<engine::GameObject> SharePopUp;
  engine::Ref<engine::GameObject> Ratepopup;
  engine::Ref<engine::GameObject> FBSharePopup;
  engine::Ref<engine::GameObject> WatchVideoPage;
  engine::Ref<engine::GameObject> ContinuePage;
  engine::Ref<engine::GameObject> Cam;
  std::vector<engine::Ref<engine::GameObject>> AtBallEffect;
  engine::Ref<engine::Text> TargetText;  // "collected/required"
  engine::Ref<engine::Text> TaskTest;    // the goal text

  // --- taken at run time
  engine::Ref<engine::GameObject> my_playerShip;
  engine::Ref<engine::AudioSource> Play_BGS;
  engine::Ref<engine::AudioSource> LF_BGS;
  engine::Ref<engine::AudioSource> LC_BGS;

  // --- class-wide
  static GameManager* Instance;
  static int TOTALSCORE;
  static int BONUSSCORE;
  static int LEVELSCORE;
  static int PickUpPoints;
  static int PickUpPointsCount;
  static bool Is_GameStart;
  static engine::Ref<engine::GameObject> AI_Ship;
  static bool Is_DriveStart;
  static int targetRing;
  static bool AllStarsCollected;

  // Stars asked for by level number (any other number: 5).
  static int StarGoal(int level);

  void OnCreated() override;
  void Start() override;
  void OnDestroyed() override;

  void SetRingsAsGoal();
  void SetRingsAsGoalP();
  void For_Sounds();
  void CheckLevelComplete();
  void showStarTask();
  void MyCarGui_Come();
  void MyCarGui_Go();
  void LevelWin();
  void LevelFail();
  void ShowLevelFailPage();
  void ResetShip();
  void Setcamagain();
  void PauseCome();
  void PauseGo();
  void CheckDriver();
  void lvlstartvideo();
  void SharePopUpPAge();
  void CallRateAfterDelayShare();
  void ShareClick();
  void RemoveShare();
  void AsksharePopUp();
  void HideFbShare();
  void RemoveRateUs();
  void ShareCoins();
  void AddCash();
  void SaveScore();
  int GetSavedScore();
  void ShipSelectedCall();

 private:
  void PlaceLevelAndShip(const std::vector<engine::Ref<engine::GameObject>>& roots, int level, const char* shipKey);
  void SetGoal(int level);
  void ShowStarCount();
  void PutShipAtRespawn();

  // The respawn record as this level found it, to tell whether a star has written it since.
  engine::Vec3 levelStartPosi_{0};
  engine::Quat levelStartRot_{1, 0, 0, 0};
};

}  // namespace harbour

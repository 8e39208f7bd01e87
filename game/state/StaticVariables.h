#pragma once
// The shared state: class-wide fields that live for the whole process and survive every
// scene load (nothing resets them; a new process starts from these initial values).
#include <string>

namespace harbour {

struct StaticVariables {
  static bool sv_levelFailed;       // the running level has failed
  static bool sv_levelComplete;     // the running level has been won
  static bool sv_soundOff;          // the sound button's state
  static bool sv_goToLvl;           // next menu start opens the level page of the mode
  static bool sv_goToMenu;          // next menu start opens the main page
  static bool skipHelp;             // skip a level's step-by-step hints
  static std::string sv_LoadScene;  // the scene the loading screen loads next
  static std::string prefs_Lvls;    // key of the unlocked transport levels: "a"
  static std::string prefs_LvlsP;   // key of the unlocked passenger levels: "aa"
  static int my_levelSelected;      // chosen transport level, 1-based
  static int my_levelSelectedP;     // chosen passenger level, 1-based
  static int my_shipSelected;       // ship chosen on the shared ship screen, 1-based
  static std::string DailyBonusIndex;
  static std::string FB_Like;
  static std::string Subscribe;
  static std::string Follow;
  static std::string DownloadGame;

  // Kept in the shared state for saved-data compatibility; nothing in the game reads them yet.
  static bool sv_isMobile, sv_forwardMove, sv_rightIndicator, sv_tutorialDone, sv_rateNO;
  static std::string sv_themeSelected, sv_truckSelected;
  static int sv_levelNumber, sv_truckNumber, sv_containerType, sv_lvlViewed, sv_truckViewed;
  static std::string prefs_Ships, prefs_TutDone, DailyBonusData;
};

}  // namespace harbour

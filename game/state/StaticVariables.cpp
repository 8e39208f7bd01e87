/*
 * Gives the shared static fields their storage and starting values, then registers each of them by
 * name. There is no logic here: other code reads and writes the fields directly, and the registry
 * is handed their addresses, which stay valid for the whole process. The strings may need
 * construction at start-up, so static initialisers in other source files must not count on them
 * being ready.
 */
#include "game/state/StaticVariables.h"

#include "engine/data/Registry.h"

namespace harbour {

bool StaticVariables::sv_levelFailed = false;
bool StaticVariables::sv_levelComplete = false;
bool StaticVariables::sv_soundOff = false;
bool StaticVariables::sv_goToLvl = false;
bool StaticVariables::sv_goToMenu = false;
bool StaticVariables::skipHelp = false;
std::string StaticVariables::sv_LoadScene;
// These two hold the names of saved entries, not level numbers. They repeat kTransportLevels and
// kPassengerLevels in PrefKeys.h, so a change on one side alone would make the two sides use
// different entries.
std::string StaticVariables::prefs_Lvls = "a";
std::string StaticVariables::prefs_LvlsP = "aa";
// Choices count from 1, so the 0 in these three means nothing has been chosen yet in this process.
int StaticVariables::my_levelSelected = 0;
int StaticVariables::my_levelSelectedP = 0;
int StaticVariables::my_shipSelected = 0;
// These five are also entry names and must match the constants of the same text in PrefKeys.h.
std::string StaticVariables::DailyBonusIndex = "DailyBonusIndex";
std::string StaticVariables::FB_Like = "Fblike";
std::string StaticVariables::Subscribe = "Subscribe";
std::string StaticVariables::Follow = "Follow";
std::string StaticVariables::DownloadGame = "DownloadGame";

// Every name in a shared declaration repeats the class prefix; without it, the line would define a
// separate namespace variable and leave the member undefined.
bool StaticVariables::sv_isMobile = false, StaticVariables::sv_forwardMove = false,
     StaticVariables::sv_rightIndicator = false, StaticVariables::sv_tutorialDone = false,
     StaticVariables::sv_rateNO = false;
std::string StaticVariables::sv_themeSelected, StaticVariables::sv_truckSelected;
int StaticVariables::sv_levelNumber = 0, StaticVariables::sv_truckNumber = 0, StaticVariables::sv_containerType = 0,
    StaticVariables::sv_lvlViewed = 0, StaticVariables::sv_truckViewed = 0;
// Unlike the keys above, these three texts have no constant in PrefKeys.h.
std::string StaticVariables::prefs_Ships = "b";
std::string StaticVariables::prefs_TutDone = "Wow";
std::string StaticVariables::DailyBonusData = "ShipDailyBonus";

// The quoted names are separate from the C++ identifiers, so renaming a member does not rename its
// entry. A new static field needs its own line here to be registered.
ENGINE_STATICS(StaticVariables) {
  using S = StaticVariables;
  r.Static("sv_levelFailed", &S::sv_levelFailed);
  r.Static("sv_levelComplete", &S::sv_levelComplete);
  r.Static("sv_soundOff", &S::sv_soundOff);
  r.Static("sv_goToLvl", &S::sv_goToLvl);
  r.Static("sv_goToMenu", &S::sv_goToMenu);
  r.Static("skipHelp", &S::skipHelp);
  r.Static("sv_LoadScene", &S::sv_LoadScene);
  r.Static("prefs_Lvls", &S::prefs_Lvls);
  r.Static("prefs_LvlsP", &S::prefs_LvlsP);
  r.Static("my_levelSelected", &S::my_levelSelected);
  r.Static("my_levelSelectedP", &S::my_levelSelectedP);
  r.Static("my_shipSelected", &S::my_shipSelected);
  r.Static("DailyBonusIndex", &S::DailyBonusIndex);
  r.Static("FB_Like", &S::FB_Like);
  r.Static("Subscribe", &S::Subscribe);
  r.Static("Follow", &S::Follow);
  r.Static("DownloadGame", &S::DownloadGame);
  r.Static("sv_isMobile", &S::sv_isMobile);
  r.Static("sv_forwardMove", &S::sv_forwardMove);
  r.Static("sv_rightIndicator", &S::sv_rightIndicator);
  r.Static("sv_tutorialDone", &S::sv_tutorialDone);
  r.Static("sv_rateNO", &S::sv_rateNO);
  r.Static("sv_themeSelected", &S::sv_themeSelected);
  r.Static("sv_truckSelected", &S::sv_truckSelected);
  r.Static("sv_levelNumber", &S::sv_levelNumber);
  r.Static("sv_truckNumber", &S::sv_truckNumber);
  r.Static("sv_containerType", &S::sv_containerType);
  r.Static("sv_lvlViewed", &S::sv_lvlViewed);
  r.Static("sv_truckViewed", &S::sv_truckViewed);
  r.Static("prefs_Ships", &S::prefs_Ships);
  r.Static("prefs_TutDone", &S::prefs_TutDone);
  r.Static("DailyBonusData", &S::DailyBonusData);
}

}  // namespace harbour

#pragma once
// The menu scene's page controller: one object holds the main page, the mode page, the two
// level pages, settings, the daily gift and the free-coins page, and switches them on and
// off, cross-fading the backdrop between them. It opens the page a returning scene asked for
// (the routing flags of the shared state), starts the menu music, keeps the sound switch,
// and sets the menu ship sailing. Every other menu component reaches it through Instance.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioSource;
}

namespace harbour {

class MenuManager : public engine::Component {
 public:
  static MenuManager* Instance;
  static std::string videomode;  // what a finished video is for: "reset" continues a failed level

  // --- set in the scene
  engine::Ref<engine::Text> totalscoretext;  // the coin balance of the main page
  engine::Ref<engine::GameObject> Menu_Setup;
  engine::Ref<engine::GameObject> LvlSel_Setup;   // transport level page
  engine::Ref<engine::GameObject> LvlSel_SetupP;  // passenger level page
  engine::Ref<engine::GameObject> Sett_Setup;
  engine::Ref<engine::GameObject> DailyBonusPage;
  engine::Ref<engine::GameObject> FreeCoinsPage;
  std::vector<engine::Ref<engine::GameObject>> Menuu_Btns;  // the main page's six buttons
  std::vector<engine::Ref<engine::GameObject>> Sett_Btns;   // the settings page's elements, at least seven
  engine::Ref<engine::Image> menu_Bg;
  engine::Ref<engine::GameObject> shipMenu;  // sails behind the menu; its WaypointMover starts off
  engine::Ref<engine::GameObject> watereff;
  engine::Ref<engine::GameObject> ThemeSelectionPage;
  engine::Ref<engine::GameObject> SoundOn;   // shown while the sound is off
  engine::Ref<engine::GameObject> SoundOff;  // shown while the sound is on

  // --- taken at run time
  engine::Ref<engine::AudioSource> PreMenu_BGS;
  engine::Ref<engine::AudioSource> Menu_BGS;

  void Validate() const override;
  void OnCreated() override;
  void Start() override;
  void OnDestroyed() override;

  // --- pages
  void Menuu_Come();
  void Menuu_Go();
  void FadingOut_Menu_Bg();
  void FadingFun();
  void ThemeSelectionIn();
  void ThemeSelectionOut();
  void ThemeSelectionBack();
  void LvlSel_Come();
  void LvlSel_Only();
  void LvlSel_ComeP();
  void SelectLVLVisible();
  void SelectLVLVisibleP();
  void LvlSel_Go();
  void LvlSel_GoP();
  void DropWood();
  void Settings_Come();
  void Settings_Go();
  void ShowFreeCoinsPage();
  void FreeCoinsPage_Go();
  void ShowDailyBonus();
  void ShowDailyPage();
  void adddcoins();
  void TwoXCoinsMenu();

  // --- sound, the ship, videos
  void For_Sounds();
  void SwitchSound();
  void MoveShip();
  void ShowRewardedAd();

 private:
  void Fade(float alpha, float seconds);
  void ShowCoins();
  void ShowSoundFaces();
  std::vector<engine::Vec3> buttonScales_;    // the main page's buttons as the scene sets them
  std::vector<engine::Vec2> settingsPlaces_;  // the settings elements' anchored positions
  std::vector<engine::Vec3> settingsScales_;
};

}  // namespace harbour

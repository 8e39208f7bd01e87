/*
 * Switches the menu's pages on and off over a backdrop that fades between opaque and see-through
 * to soften the change. Creation records where the buttons belong and hides the pages; the start
 * then opens a page according to the static flags and the mode. The level, settings and free-coins
 * pages put the main page away first, and some steps are delayed through Invoke, so a page can
 * appear after the method that asked for it has returned. The coin text and the sound faces are
 * copies of saved values and have to be refreshed after a change.
 */
#include "game/menu/MenuManager.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/motion/WaypointMover.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/DailyBonusTimer.h"
#include "game/presentation/UiMotion.h"
#include "game/scenes/RewardedVideo.h"
#include "game/scenes/Show.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"
#include "game/state/StoreManager.h"

namespace harbour {

MenuManager* MenuManager::Instance = nullptr;
std::string MenuManager::videomode;

namespace {

constexpr float kPageDelay = 0.6f;
constexpr float kShipSails = 15;
constexpr float kMusicVolume = 0.75f;
constexpr float kMusicFade = 3;
// One delay for each main-page button, by index; Validate holds the button list to this length.
// Button 4 comes last: it starts at 1.5 s and, with 0.5 s of growth, is done at 2.0 s.
constexpr std::array<float, 6> kButtonDelays = {0.5f, 0.8f, 1.0f, 1.0f, 1.5f, 1.2f};

// The settings elements' entrances: where each starts (anchored y) and when it comes; the
// last one grows instead, and element 1 stays put.
struct Entrance {
  size_t index;
  float fromY, time, delay;
};
constexpr Entrance kSettingsSlides[] = {
    {0, 800, 0.75f, 0.3f}, {2, -500, 0.5f, 0.5f}, {3, -500, 0.5f, 0.7f}, {4, -500, 0.5f, 1.0f}, {5, -500, 0.5f, 1.2f}};
constexpr size_t kSettingsGrows = 6;

engine::AudioSource* SourceNamed(engine::World& world, const char* name) {
  engine::GameObject* o = world.Find(name);
  return o ? o->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

void MenuManager::Validate() const {
  auto need = [](bool set, const char* field, const char* what) {
    if (!set) throw engine::FieldCheck(field, std::string("the menu needs ") + what + "; none is set");
  };
  need(bool(totalscoretext), "totalscoretext", "the coin text of the main page");
  need(bool(Menu_Setup), "Menu_Setup", "its main page");
  need(bool(LvlSel_Setup), "LvlSel_Setup", "the transport level page");
  need(bool(LvlSel_SetupP), "LvlSel_SetupP", "the passenger level page");
  need(bool(Sett_Setup), "Sett_Setup", "the settings page");
  need(bool(DailyBonusPage), "DailyBonusPage", "the daily-bonus page");
  need(bool(FreeCoinsPage), "FreeCoinsPage", "the free-coins page");
  need(bool(ThemeSelectionPage), "ThemeSelectionPage", "the mode page");
  need(bool(menu_Bg), "menu_Bg", "a backdrop image");
  need(bool(shipMenu), "shipMenu", "the menu ship");
  need(bool(watereff), "watereff", "the menu ship's water effect");
  need(bool(SoundOn) && bool(SoundOff), SoundOn ? "SoundOff" : "SoundOn", "both faces of the sound switch");
  if (Menuu_Btns.size() != kButtonDelays.size())
    throw engine::FieldCheck("Menuu_Btns",
                             "the main page has six buttons; " + std::to_string(Menuu_Btns.size()) + " are listed");
  // Settings_Come uses indexes 0 to 6, so seven is the least it can work with; further elements
  // are allowed and get no entrance.
  if (Sett_Btns.size() < 7)
    throw engine::FieldCheck("Sett_Btns", "the settings page has at least seven elements; " +
                                              std::to_string(Sett_Btns.size()) + " are listed");
  for (size_t i = 0; i < Menuu_Btns.size(); ++i)
    if (!Menuu_Btns[i]) throw engine::FieldCheck("Menuu_Btns", "button " + std::to_string(i) + " is not set");
  for (size_t i = 0; i < Sett_Btns.size(); ++i)
    if (!Sett_Btns[i]) throw engine::FieldCheck("Sett_Btns", "element " + std::to_string(i) + " is not set");
}

// --- creation and start

void MenuManager::OnCreated() {
  Instance = this;
  // Scales and places are recorded before any entrance runs; recorded later, a half-grown button
  // would pass for its full size. An unset entry still adds a default, so index i means the same
  // element in the recorded lists.
  for (auto& b : Menuu_Btns) buttonScales_.push_back(b ? b->transform.localScale() : engine::Vec3(1));
  for (auto& e : Sett_Btns) {
    auto* rect = e ? e->GetComponent<engine::RectTransform>() : nullptr;
    settingsPlaces_.push_back(rect ? rect->anchoredPosition : engine::Vec2(0));
    settingsScales_.push_back(e ? e->transform.localScale() : engine::Vec3(1));
  }
  Menuu_Go();
  Settings_Go();
  for (auto* page :
       {&Menu_Setup, &LvlSel_Setup, &LvlSel_SetupP, &Sett_Setup, &DailyBonusPage, &FreeCoinsPage, &ThemeSelectionPage})
    Show(*page, false);
  Fade(1, 0.01f);  // the backdrop starts opaque
  // The water stays hidden until MoveShip, 15 seconds later, sets the ship going.
  Show(watereff, false);
  Invoke(&MenuManager::MoveShip, kShipSails);
}

void MenuManager::Start() {
  Invoke(&MenuManager::FadingFun, 0.2f);
  ShowCoins();
  // A scene that sends the player back asks for a page; the first flag set wins.
  if (StaticVariables::sv_goToLvl) {
    if (IsTransportMode()) {
      LvlSel_Come();
      // The flag is static and outlives the scene, so it is cleared once acted on; left set, it
      // would send a later menu start to the level page again.
      StaticVariables::sv_goToLvl = false;
    } else if (IsPassengerMode()) {
      LvlSel_ComeP();
      StaticVariables::sv_goToLvl = false;
    } else {
      // No mode to return to (a ship screen opened on its own): the main page, not an empty menu.
      Menuu_Come();
      StaticVariables::sv_goToLvl = false;
    }
  } else if (StaticVariables::sv_goToMenu) {
    Menuu_Come();
    StaticVariables::sv_goToMenu = false;
  } else {
    // No page was asked for. Within Start, this path alone begins the music and leads to the daily
    // bonus, which passes through one Invoke of 0 and another of 3 seconds.
    For_Sounds();
    Menuu_Come();
    Invoke(&MenuManager::ShowDailyBonus, 0);
  }
  // The switch keeps what the player chose, and the game sounds the way it shows.
  if (engine::PrefStore::GetString(keys::kSound) != "Off") engine::PrefStore::SetString(keys::kSound, "On");
  // By now the value is "Off" or "On", a missing one having become "On". SwitchSound compares with
  // "On", so with no value stored the first press would turn on a sound that is already heard.
  engine::AudioListener::volume = engine::PrefStore::GetString(keys::kSound) == "Off" ? 0.0f : 1.0f;
  ShowSoundFaces();
}

void MenuManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// --- pages

void MenuManager::Fade(float alpha, float seconds) {
  if (menu_Bg) engine::Tween::AlphaTo(menu_Bg->gameObject(), alpha, {.time = seconds, .ignoreTimeScale = true});
}

void MenuManager::ShowCoins() {
  // The text is a copy of the balance and does not follow it, so this has to run again after the
  // cash changes.
  if (totalscoretext) totalscoretext->text = std::to_string(StoreManager::GetCash());
}

void MenuManager::Menuu_Come() {
  ShowCoins();
  Invoke(&MenuManager::FadingFun, kPageDelay);
  Show(Menu_Setup, true);
  // The buttons grow to their recorded scales, not to their current ones, so reopening the page in
  // the middle of an entrance still ends at full size.
  for (size_t i = 0; i < Menuu_Btns.size() && i < kButtonDelays.size(); ++i)
    if (Menuu_Btns[i])
      GrowIn(*Menuu_Btns[i], buttonScales_[i], {.time = 0.5f, .delay = kButtonDelays[i], .ease = "easeInOutSine"});
}

void MenuManager::Menuu_Go() {
  Show(Menu_Setup, false);
  FadingOut_Menu_Bg();
}

void MenuManager::FadingOut_Menu_Bg() { Fade(1, 0.5f); }

void MenuManager::FadingFun() { Fade(0.3f, 0.7f); }

void MenuManager::ThemeSelectionIn() {
  Show(Menu_Setup, false);
  Show(ThemeSelectionPage, true);
}

void MenuManager::ThemeSelectionOut() { Show(ThemeSelectionPage, false); }

void MenuManager::ThemeSelectionBack() {
  Menuu_Come();
  Show(ThemeSelectionPage, false);
}

// Menuu_Go takes 0.5 s to make the backdrop opaque. The page and the next fade wait 0.6 s, so the
// page appears once the backdrop is full; the backdrop then reaches 0.3 at 1.3 s.
void MenuManager::LvlSel_Come() {
  Menuu_Go();
  Invoke(&MenuManager::FadingFun, kPageDelay);
  Invoke(&MenuManager::SelectLVLVisible, kPageDelay);
}

void MenuManager::LvlSel_Only() { LvlSel_Come(); }

void MenuManager::LvlSel_ComeP() {
  Menuu_Go();
  Invoke(&MenuManager::FadingFun, kPageDelay);
  Invoke(&MenuManager::SelectLVLVisibleP, kPageDelay);
}

void MenuManager::SelectLVLVisible() { Show(LvlSel_Setup, true); }

void MenuManager::SelectLVLVisibleP() { Show(LvlSel_SetupP, true); }

void MenuManager::LvlSel_Go() {
  Invoke(&MenuManager::FadingFun, kPageDelay);
  Show(LvlSel_Setup, false);
  Show(ThemeSelectionPage, true);
}

void MenuManager::LvlSel_GoP() {
  Invoke(&MenuManager::FadingFun, kPageDelay);
  Show(LvlSel_SetupP, false);
  Show(ThemeSelectionPage, true);
}

void MenuManager::DropWood() { Show(LvlSel_Setup, false); }

void MenuManager::Settings_Come() {
  Show(LvlSel_Setup, false);
  Menuu_Go();
  Invoke(&MenuManager::FadingFun, kPageDelay);
  Show(Sett_Setup, true);
  // Each slide runs from the table's y to the recorded one, so a repeated visit ends in the same
  // place. Element 5 lands at 1.7 s; element 6 grows in last and is done at 2.0 s.
  for (const Entrance& e : kSettingsSlides)
    if (e.index < Sett_Btns.size() && Sett_Btns[e.index])
      SlideInY(*Sett_Btns[e.index], e.fromY, settingsPlaces_[e.index].y,
               {.time = e.time, .delay = e.delay, .ease = "easeInSine"});
  if (kSettingsGrows < Sett_Btns.size() && Sett_Btns[kSettingsGrows])
    GrowIn(*Sett_Btns[kSettingsGrows], settingsScales_[kSettingsGrows],
           {.time = 0.5f, .delay = 1.5f, .ease = "easeInSine"});
}

// Leaves the backdrop opaque and opens no page; the caller brings the next one. OnCreated also
// uses it to put the settings away at first.
void MenuManager::Settings_Go() {
  Show(Sett_Setup, false);
  FadingOut_Menu_Bg();
}

void MenuManager::ShowFreeCoinsPage() {
  Invoke(&MenuManager::FadingFun, kPageDelay);
  Show(Sett_Setup, false);
  Show(LvlSel_Setup, false);
  Menuu_Go();
  Show(FreeCoinsPage, true);
}

void MenuManager::FreeCoinsPage_Go() {
  Show(FreeCoinsPage, false);
  FadingOut_Menu_Bg();
}

void MenuManager::ShowDailyBonus() { Invoke(&MenuManager::ShowDailyPage, 3); }

void MenuManager::ShowDailyPage() {
  // The check pays nothing. With no gift due the page stays closed; otherwise the saved index goes
  // up by one for the showing, not for a payment.
  if (DailyBonusTimer::CheckDailyCoins() <= 0) return;
  Show(DailyBonusPage, true);
  engine::PrefStore::SetInt(StaticVariables::DailyBonusIndex,
                            engine::PrefStore::GetInt(StaticVariables::DailyBonusIndex) + 1);
}

void MenuManager::adddcoins() { ShowCoins(); }

void MenuManager::TwoXCoinsMenu() {
  // The bonus is a flat 1500, whatever the balance: 200 becomes 1700 and 5000 becomes 6500.
  engine::PrefStore::SetInt(keys::kCash, engine::PrefStore::GetInt(keys::kCash) + 1500);
  ShowCoins();
}

// --- sound

void MenuManager::For_Sounds() {
  // The two sources are looked up by object name instead of being registered as fields, and a
  // missing one is skipped. The first one's volume moves to 0.75 over 3 seconds.
  PreMenu_BGS = SourceNamed(world(), "PreMenu_BGS");
  Menu_BGS = SourceNamed(world(), "Menu_BGS");
  if (PreMenu_BGS) {
    PreMenu_BGS->Play();
    engine::Tween::AudioTo(PreMenu_BGS->gameObject(), kMusicVolume, {.time = kMusicFade});
  }
  if (Menu_BGS) Menu_BGS->Stop();
}

void MenuManager::ShowSoundFaces() {
  // The faces are crossed with the state: SoundOn is shown while the sound is off, SoundOff while
  // it is on.
  bool on = engine::PrefStore::GetString(keys::kSound) != "Off";
  Show(SoundOn, !on);
  Show(SoundOff, on);
}

void MenuManager::SwitchSound() {
  bool wasOn = engine::PrefStore::GetString(keys::kSound) == "On";
  engine::PrefStore::SetString(keys::kSound, wasOn ? "Off" : "On");
  // The volume changes together with the saved choice, so the next start sets the same volume
  // again.
  engine::AudioListener::volume = wasOn ? 0.0f : 1.0f;
  ShowSoundFaces();
}

// --- the menu ship and videos

void MenuManager::MoveShip() {
  if (shipMenu)
    if (auto* mover = shipMenu->GetComponent<engine::WaypointMover>()) mover->SetEnabled(true);
  Show(watereff, true);
}

// The result goes to the handler that LevelSelectionManager sets, where isLevelUnlockP decides
// which mode is rewarded.
void MenuManager::ShowRewardedAd() { ShowRewardedVideo(world()); }

ENGINE_COMPONENT(MenuManager) {
  r.Static("videomode", &MenuManager::videomode);
  r.Field("totalscoretext", &MenuManager::totalscoretext);
  r.Field("Menu_Setup", &MenuManager::Menu_Setup);
  r.Field("LvlSel_Setup", &MenuManager::LvlSel_Setup);
  r.Field("LvlSel_SetupP", &MenuManager::LvlSel_SetupP);
  r.Field("Sett_Setup", &MenuManager::Sett_Setup);
  r.Field("DailyBonusPage", &MenuManager::DailyBonusPage);
  r.Field("FreeCoinsPage", &MenuManager::FreeCoinsPage);
  r.Field("Menuu_Btns", &MenuManager::Menuu_Btns);
  r.Field("Sett_Btns", &MenuManager::Sett_Btns);
  r.Field("menu_Bg", &MenuManager::menu_Bg);
  r.Field("shipMenu", &MenuManager::shipMenu);
  r.Field("watereff", &MenuManager::watereff);
  r.Field("ThemeSelectionPage", &MenuManager::ThemeSelectionPage);
  r.Field("SoundOn", &MenuManager::SoundOn);
  r.Field("SoundOff", &MenuManager::SoundOff);
  r.Op("Menuu_Come", &MenuManager::Menuu_Come);
  r.Op("Menuu_Go", &MenuManager::Menuu_Go);
  r.Op("FadingOut_Menu_Bg", &MenuManager::FadingOut_Menu_Bg);
  r.Op("FadingFun", &MenuManager::FadingFun);
  r.Op("ThemeSelectionIn", &MenuManager::ThemeSelectionIn);
  r.Op("ThemeSelectionOut", &MenuManager::ThemeSelectionOut);
  r.Op("ThemeSelectionBack", &MenuManager::ThemeSelectionBack);
  r.Op("LvlSel_Come", &MenuManager::LvlSel_Come);
  r.Op("LvlSel_Only", &MenuManager::LvlSel_Only);
  r.Op("LvlSel_ComeP", &MenuManager::LvlSel_ComeP);
  r.Op("SelectLVLVisible", &MenuManager::SelectLVLVisible);
  r.Op("SelectLVLVisibleP", &MenuManager::SelectLVLVisibleP);
  r.Op("LvlSel_Go", &MenuManager::LvlSel_Go);
  r.Op("LvlSel_GoP", &MenuManager::LvlSel_GoP);
  r.Op("DropWood", &MenuManager::DropWood);
  r.Op("Settings_Come", &MenuManager::Settings_Come);
  r.Op("Settings_Go", &MenuManager::Settings_Go);
  r.Op("ShowFreeCoinsPage", &MenuManager::ShowFreeCoinsPage);
  r.Op("FreeCoinsPage_Go", &MenuManager::FreeCoinsPage_Go);
  r.Op("ShowDailyBonus", &MenuManager::ShowDailyBonus);
  r.Op("ShowDailyPage", &MenuManager::ShowDailyPage);
  r.Op("adddcoins", &MenuManager::adddcoins);
  r.Op("TwoXCoinsMenu", &MenuManager::TwoXCoinsMenu);
  r.Op("For_Sounds", &MenuManager::For_Sounds);
  r.Op("SwitchSound", &MenuManager::SwitchSound);
  r.Op("MoveShip", &MenuManager::MoveShip);
  r.Op("ShowRewardedAd", &MenuManager::ShowRewardedAd);
}

}  // namespace harbour

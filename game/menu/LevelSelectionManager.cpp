/*
 * Runs the menu's two level pages from two saved counts of unlocked levels, one for transport and
 * one for passenger. Start gathers the transport buttons and their locks, seeds missing counts
 * with 1, sets the locks and hangs each video button under the first locked level. A press on a
 * video button records which mode it is for, and the reward event later raises that mode's count
 * and refreshes its page. Picking an open level stores it in the shared state and leaves by way of
 * the loading scene. The single-level view reuses the transport buttons, hiding and scaling them,
 * so closing it has to restore them.
 */
#include "game/menu/LevelSelectionManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/skibokschange.h"
#include "game/scenes/RewardedVideo.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/Show.h"
#include "game/state/PrefKeys.h"
#include "game/state/StaticVariables.h"

namespace harbour {

LevelSelectionManager* LevelSelectionManager::Instance = nullptr;
int LevelSelectionManager::lvlNumber = 0;
int LevelSelectionManager::UnlockedLvlNumbr = 0;
bool LevelSelectionManager::isLevelUnlockP = false;

namespace {

constexpr int kVideoLevels = 10;   // the pages hold ten levels; the video buttons retire there
constexpr size_t kNamePrefix = 5;  // "Level" before a transport button's number

using engine::PrefStore;

int Count(const std::string& key) { return PrefStore::GetInt(key); }

// Gives null for an index outside the list, which callers take as "no such level"; a count equal
// to the list's size therefore needs no check of its own.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
  return index >= 0 && index < int(list.size()) ? list[size_t(index)].get() : nullptr;
}

void GoThroughLoading(engine::World& world, const char* scene) {
  StaticVariables::sv_LoadScene = scene;
  world.LoadScene(scenes::kLoading);
}

}  // namespace

// Start and the lock checks pair buttons and locks purely by index, so a gap in either list would
// put a lock on the wrong level. The sizes are compared first because the loop after it indexes
// LockobjP by the size of AllLevelsP.
void LevelSelectionManager::Validate() const {
  if (!Levelsobj) throw engine::FieldCheck("Levelsobj", "the transport level buttons' parent is not set");
  if (AllLevelsP.size() != LockobjP.size())
    throw engine::FieldCheck("LockobjP", std::to_string(AllLevelsP.size()) + " passenger level buttons but " +
                                             std::to_string(LockobjP.size()) + " locks");
  for (size_t i = 0; i < AllLevelsP.size(); ++i)
    if (!AllLevelsP[i] || !LockobjP[i])
      throw engine::FieldCheck(AllLevelsP[i] ? "LockobjP" : "AllLevelsP", "entry " + std::to_string(i) + " is not set");
  // Start adds one lock per button that has one; a button without it would shift each later lock
  // down by one level.
  for (engine::GameObject* button : Levelsobj->children())
    if (!button->FindChild("Lock"))
      throw engine::FieldCheck("Levelsobj", "level button \"" + button->Path() + "\" has no child \"Lock\"");
}

void LevelSelectionManager::OnCreated() { Instance = this; }

void LevelSelectionManager::OnDestroyed() {
  // Cleared only while it still points here, so destroying an older page can't wipe the pointer a
  // newer one has set.
  if (Instance == this) Instance = nullptr;
}

// The scene's rewarded videos report here from now on.
void LevelSelectionManager::OnEnabled() {
  if (auto* ads = world().GetSystem<engine::AdsService>()) {
    // The handler holds a Ref rather than a bare this and tests it on each event, so an event that
    // finds the Ref empty is dropped.
    engine::Ref<LevelSelectionManager> self = this;
    ads->SetRewardedHandler([self](engine::AdEvent e, const std::string& detail) {
      if (self) self->OnRewardedEvent(e, detail);
    });
  }
  PrepareRewardedVideo(world());
}

void LevelSelectionManager::Start() {
  // Both lists are rebuilt from the scene, so running this again can't leave duplicates.
  Allevels.clear();
  Lockobj.clear();
  for (engine::GameObject* button : Levelsobj->children()) {
    Allevels.push_back(button);
    if (engine::GameObject* number = button->FindChild("Levelnumber"))
      if (auto* text = number->GetComponent<engine::Text>())
        text->text = button->name.size() > kNamePrefix ? button->name.substr(kNamePrefix) : "";
    if (engine::GameObject* lock = button->FindChild("Lock")) Lockobj.push_back(lock);
  }
  // The count must exist before the locks and the video button are worked out from it; a new
  // player starts with level 1 open.
  if (!PrefStore::HasKey(StaticVariables::prefs_Lvls)) PrefStore::SetInt(StaticVariables::prefs_Lvls, 1);
  UnlockedLvlNumbr = Count(StaticVariables::prefs_Lvls);
  CheckLocksLevels();
  if (!PrefStore::HasKey(StaticVariables::prefs_LvlsP)) PrefStore::SetInt(StaticVariables::prefs_LvlsP, 1);
  CheckLocksLevelsP();
  LevelNo = Count(StaticVariables::prefs_Lvls);

  // A count of a means indexes 0 to a-1 are open, so a is itself the index of the first locked
  // level: with 3 open, the button goes to index 3, which is level 4.
  int a = Count(StaticVariables::prefs_Lvls), aa = Count(StaticVariables::prefs_LvlsP);
  if (Videobtns) {
    if (a >= kVideoLevels)
      Videobtns->SetActive(false);
    else
      PlaceVideoButton(*Videobtns, At(Allevels, a));
  }
  if (VideobtnsP) {
    if (aa >= kVideoLevels)
      VideobtnsP->SetActive(false);
    else
      PlaceVideoButton(*VideobtnsP, At(AllLevelsP, aa));
  }
  Show(SingleView, false);
}

// A video button rides under the button of the first locked level.
void LevelSelectionManager::PlaceVideoButton(engine::GameObject& button, engine::GameObject* under) {
  // No button at that index means the page has no locked level left to offer, so the video button
  // goes away.
  if (!under) {
    button.SetActive(false);
    return;
  }
  button.SetParent(under, false);
  if (auto* rect = button.GetComponent<engine::RectTransform>()) {
    // With both anchors at the parent's centre, the offset is measured from the middle of the
    // level button; the default drop of 380 gives y = -380.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {0, -videoButtonDrop};
  }
}

void LevelSelectionManager::CheckLocksLevels() {
  int a = Count(StaticVariables::prefs_Lvls);
  // The index is 0-based and the count is not: with a = 3, locks 0 to 2 are hidden and those from
  // index 3 on are shown.
  for (size_t i = 0; i < Lockobj.size(); ++i) Show(Lockobj[i], int(i) >= a);
}

void LevelSelectionManager::CheckLocksLevelsP() {
  int aa = Count(StaticVariables::prefs_LvlsP);
  for (size_t i = 0; i < LockobjP.size(); ++i) Show(LockobjP[i], int(i) >= aa);
}

// --- choosing a level

void LevelSelectionManager::SelectLevel(int n) {
  // Levels are 1-based here, so level n is open when the count is at least n; with 3 open, a press
  // on level 4 does nothing.
  if (Count(StaticVariables::prefs_Lvls) < n) return;
  StaticVariables::my_levelSelected = n;
  PrefStore::SetInt(keys::kTransport, 1);
  GoThroughLoading(world(), scenes::kShipSelectTransport);
  // Odd levels from 1 to 10 set world 1 and even ones world 2; for other numbers it keeps its
  // earlier value.
  if (n >= 1 && n <= 10) skibokschange::world = n % 2 == 1 ? 1 : 2;
}

void LevelSelectionManager::SelectLevelP(int n) {
  if (Count(StaticVariables::prefs_LvlsP) < n) return;
  StaticVariables::my_levelSelectedP = n;
  PrefStore::SetInt(keys::kPassenger, 1);
  GoThroughLoading(
      world(), PrefStore::GetInt(keys::kTransport) == 1 ? scenes::kShipSelectTransport : scenes::kShipSelectPassenger);
}

// --- videos

void LevelSelectionManager::Videobtn() {
  // The flag has to be set before the video is shown, because the reward event doesn't say which
  // page asked for it. ShowRewardedAd called directly leaves the flag as the last press set it.
  isLevelUnlockP = false;
  ShowRewardedAd();
}

void LevelSelectionManager::VideobtnP() {
  isLevelUnlockP = true;
  ShowRewardedAd();
}

void LevelSelectionManager::ShowRewardedAd() { ShowRewardedVideo(world()); }

void LevelSelectionManager::OnRewardedEvent(engine::AdEvent event, const std::string& detail) {
  switch (event) {
    // Only this event unlocks a level; closing the video merely prepares the next one.
    case engine::AdEvent::RewardEarned:
      if (isLevelUnlockP)
        Unlock(StaticVariables::prefs_LvlsP, VideobtnsP, AllLevelsP, true);
      else
        Unlock(StaticVariables::prefs_Lvls, Videobtns, Allevels, false);
      break;
    case engine::AdEvent::Closed:
      LOG_INFO("menu", "rewarded video closed");
      PrepareRewardedVideo(world());  // ready for the next press
      break;
    case engine::AdEvent::Error:
      LOG_INFO("menu", "rewarded video error: %s", detail.c_str());
      break;
    default:
      break;
  }
}

void LevelSelectionManager::Unlock(const std::string& key, engine::Ref<engine::GameObject>& button,
                                   const std::vector<engine::Ref<engine::GameObject>>& levels, bool passenger) {
  // Raises one mode's count by one, up to ten. With n = 3, level 4 opens and the video button
  // moves to index 4, under level 5; with n = 9, level 10 opens and the button is hidden. At 10 or
  // more a reward changes nothing.
  int n = Count(key);
  if (n >= kVideoLevels) return;
  if (button) {
    if (n + 1 == kVideoLevels)
      button->SetActive(false);
    else
      PlaceVideoButton(*button, At(levels, n + 1));
  }
  // Stored before the locks are refreshed, since the lock checks read the count back from the
  // preferences.
  PrefStore::SetInt(key, n + 1);
  if (passenger)
    CheckLocksLevelsP();
  else
    CheckLocksLevels();
}

// --- the single-level view

void LevelSelectionManager::ShowOnly(int index) {
  for (size_t i = 0; i < Allevels.size(); ++i) Show(Allevels[i], int(i) == index);
}

// Relies on UnlockedLvlNumbr being current, which is why OpenSingleView reads it again first: a
// video unlock raises the stored count but not this copy. Every button is shrunk and switched off,
// then the highest unlocked one is switched on; it stays at zero scale for 1.4 seconds before
// growing over 0.2.
void LevelSelectionManager::HighLight() {
  lvlNumber = std::min(UnlockedLvlNumbr - 1, 10);
  for (auto& button : Allevels)
    if (button) {
      button->transform.SetLocalScale({0, 0, 1});
      button->SetActive(false);
    }
  UnlockedLvlNumbr = std::min(UnlockedLvlNumbr, 19);
  if (engine::GameObject* shown = At(Allevels, UnlockedLvlNumbr - 1)) {
    shown->SetActive(true);
    engine::Tween::ScaleTo(*shown, {1, 1, 1}, {.time = 0.2f, .delay = 1.4f, .ease = "easeOutBack"});
  }
}

void LevelSelectionManager::NextTruck() {
  if (lvlNumber == 2) return;
  if (lvlNumber <= 1) {
    ++lvlNumber;
    ShowChosenLevel();
  }
  if (Swipe_BS) Swipe_BS->Play();
  LevelNo = lvlNumber + 1;
}

void LevelSelectionManager::PrevTruck() {
  // Index 0 is the first level, so there is nothing to step back to and no sound plays.
  if (lvlNumber == 0) return;
  if (lvlNumber > 0) {
    --lvlNumber;
    ShowChosenLevel();
  }
  if (Swipe_BS) Swipe_BS->Play();
  // LevelNo is the 1-based twin of lvlNumber and is what GotoShipSelection checks and stores;
  // stepping back from index 1 gives lvlNumber 0 and LevelNo 1.
  LevelNo = lvlNumber + 1;
}

// The single-level view shows the chosen level alone, popping in, with Play only if it is open.
void LevelSelectionManager::ShowChosenLevel() {
  // Locked levels can be looked at but not played: with 2 open, index 1 shows Play and index 2
  // hides it.
  Show(Play_btn, lvlNumber < Count(StaticVariables::prefs_Lvls));
  if (engine::GameObject* shown = At(Allevels, lvlNumber)) {
    ShowOnly(lvlNumber);
    shown->transform.SetLocalScale({1, 1, 1});
    engine::Tween::ScaleTo(*shown, {1, 1, 1}, {.time = 0.2f, .delay = 0.1f, .ease = "easeOutBack"});
  }
}

void LevelSelectionManager::Back_Pressed() {
  // Starts at 1, so the first level's button is left as it is.
  for (size_t i = 1; i < Allevels.size(); ++i)
    if (Allevels[i]) {
      Allevels[i]->transform.SetLocalScale({0, 0, 1});
      Allevels[i]->SetActive(false);
    }
  lvlNumber = UnlockedLvlNumbr - 1;
}

void LevelSelectionManager::PLaySel_Pressed() {
  if (engine::GameObject* first = At(Allevels, 0)) {
    first->transform.SetLocalScale({0, 0, 1});
    first->SetActive(true);
  }
}

void LevelSelectionManager::GotoShipSelection() {
  // The view can stand on a locked level, so the count is checked here too, whatever the Play
  // button shows.
  if (Count(StaticVariables::prefs_Lvls) < LevelNo) return;
  StaticVariables::my_levelSelected = LevelNo;
  GoThroughLoading(world(), scenes::kShipSelect);
}

// Opening the view shows the highest unlocked level alone; closing it brings the whole
// page back as it was, so the grid never stays half hidden.
void LevelSelectionManager::OpenSingleView() {
  UnlockedLvlNumbr = Count(StaticVariables::prefs_Lvls);
  // Kept between 1 and the number of buttons: a count of 12 with ten buttons gives 10, and an
  // empty page still gives 1.
  LevelNo = std::max(1, std::min(UnlockedLvlNumbr, int(Allevels.size())));
  Show(SingleView, true);
  Show(Play_btn, true);
  HighLight();
}

void LevelSelectionManager::CloseSingleView() {
  Show(SingleView, false);
  for (auto& button : Allevels)
    if (button) {
      // The pop-in from HighLight may still be waiting or running; it is stopped first so that it
      // can't go on changing the scale after the reset.
      engine::Tween::Stop(*button);
      button->transform.SetLocalScale({1, 1, 1});
      button->SetActive(true);
    }
}

// Allevels and Lockobj are not registered because Start fills them from the children of Levelsobj;
// the passenger lists have no such step and come from the scene.
ENGINE_COMPONENT(LevelSelectionManager) {
  r.Static("lvlNumber", &LevelSelectionManager::lvlNumber);
  r.Static("UnlockedLvlNumbr", &LevelSelectionManager::UnlockedLvlNumbr);
  r.Static("isLevelUnlockP", &LevelSelectionManager::isLevelUnlockP);
  r.Field("Levelsobj", &LevelSelectionManager::Levelsobj);
  r.Field("LockobjP", &LevelSelectionManager::LockobjP);
  r.Field("AllLevelsP", &LevelSelectionManager::AllLevelsP);
  r.Field("Swipe_BS", &LevelSelectionManager::Swipe_BS);
  r.Field("Play_btn", &LevelSelectionManager::Play_btn);
  r.Field("Videobtns", &LevelSelectionManager::Videobtns);
  r.Field("VideobtnsP", &LevelSelectionManager::VideobtnsP);
  r.Field("SingleView", &LevelSelectionManager::SingleView);
  r.Field("videoButtonDrop", &LevelSelectionManager::videoButtonDrop);
  r.Field("LevelNo", &LevelSelectionManager::LevelNo);
  r.Op("SelectLevel", &LevelSelectionManager::SelectLevel);
  r.Op("SelectLevelP", &LevelSelectionManager::SelectLevelP);
  r.Op("Videobtn", &LevelSelectionManager::Videobtn);
  r.Op("VideobtnP", &LevelSelectionManager::VideobtnP);
  r.Op("ShowRewardedAd", &LevelSelectionManager::ShowRewardedAd);
  r.Op("CheckLocksLevels", &LevelSelectionManager::CheckLocksLevels);
  r.Op("CheckLocksLevelsP", &LevelSelectionManager::CheckLocksLevelsP);
  r.Op("HighLight", &LevelSelectionManager::HighLight);
  r.Op("NextTruck", &LevelSelectionManager::NextTruck);
  r.Op("PrevTruck", &LevelSelectionManager::PrevTruck);
  r.Op("Back_Pressed", &LevelSelectionManager::Back_Pressed);
  r.Op("PLaySel_Pressed", &LevelSelectionManager::PLaySel_Pressed);
  r.Op("GotoShipSelection", &LevelSelectionManager::GotoShipSelection);
  r.Op("OpenSingleView", &LevelSelectionManager::OpenSingleView);
  r.Op("CloseSingleView", &LevelSelectionManager::CloseSingleView);
}

}  // namespace harbour

/*
 * Runs a timed offer that ends in the level fail page. ShowBar fills the ring and arms the
 * countdown, Update drains it, and then either ShowVideo disarms it or CloseThePage hides the
 * object and calls GameManager. Button scales are recorded in OnCreated because Start needs them
 * as the sizes to grow the buttons to.
 */
#include "game/menu/watchvideo.h"

#include "engine/data/Registry.h"
#include "game/level/GameManager.h"
#include "game/level/Helppage.h"
#include "game/presentation/UiMotion.h"

namespace harbour {

engine::Ref<engine::GameObject> watchvideo::Ship;
engine::Vec3 watchvideo::ShipPosi{0};
engine::Quat watchvideo::ShipRot{1, 0, 0, 0};
watchvideo* watchvideo::Instance = nullptr;

void watchvideo::OnCreated() {
  Instance = this;
  // An empty button slot still stores a scale, so both lists keep the same indices for Start.
  for (auto& b : AllButtons) buttonScales_.push_back(b ? b->transform.localScale() : engine::Vec3(1));
}

void watchvideo::OnDestroyed() {
  // A newer page may have taken over Instance; its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

void watchvideo::Start() {
  // Buttons appear in turn: index 2 starts after 0.4 seconds, even if game time is paused.
  for (size_t i = 0; i < AllButtons.size(); ++i)
    if (AllButtons[i])
      GrowIn(*AllButtons[i], buttonScales_[i],
             {.time = 0.3f, .delay = 0.2f * float(i), .ease = "linear", .ignoreTimeScale = true});
  if (Helppage::Instance) Helppage::Instance->CloseHelpPage();
}

// Counted in frames, as the ring was made to run: about three seconds at sixty a second.
void watchvideo::Update() {
  if (!ispopupOpen) return;
  fillamount -= kStep;
  if (fillamount > 0) {
    if (RoundBar) RoundBar->fillAmount = fillamount;
  } else {
    CloseThePage();
  }
}

void watchvideo::ShowBar() {
  fillamount = 1;
  if (RoundBar) RoundBar->fillAmount = 1;
  ispopupOpen = true;
}

// Freezes the ring where it stands, so Update no longer closes the page; ShowBar would begin again
// from full.
void watchvideo::ShowVideo() { ispopupOpen = false; }

void watchvideo::CloseThePage() {
  ispopupOpen = false;
  gameObject().SetActive(false);
  if (GameManager::Instance) GameManager::Instance->ShowLevelFailPage();
}

ENGINE_COMPONENT(watchvideo) {
  r.Static("ShipPosi", &watchvideo::ShipPosi);
  r.Static("ShipRot", &watchvideo::ShipRot);
  r.Field("AllButtons", &watchvideo::AllButtons);
  r.Field("RoundBar", &watchvideo::RoundBar);
  r.Field("ispopupOpen", &watchvideo::ispopupOpen);
  r.Field("fillamount", &watchvideo::fillamount);
  r.Op("ShowBar", &watchvideo::ShowBar);
  r.Op("ShowVideo", &watchvideo::ShowVideo);
  r.Op("CloseThePage", &watchvideo::CloseThePage);
}

}  // namespace harbour

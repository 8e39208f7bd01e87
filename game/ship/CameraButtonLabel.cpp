/*
 * Chooses one string a frame from the state of the two cameras: an active swipe camera outranks
 * the shared view number.
 */
#include "game/ship/CameraButtonLabel.h"

#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/missions/CameViewManager.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"

namespace harbour {

void CameraButtonLabel::Update() {
  if (!label) return;
  const CameViewManager* views = CameViewManager::Instance;
  const bool free = views && views->Swipe_Cam && views->Swipe_Cam->isActiveAndEnabled();
  const int view = CameraFollow::camviewvalue;
  const std::string* text = nullptr;
  if (free)
    text = &freeText;
  else if (view >= 1 && view <= int(viewTexts.size()))
    text = &viewTexts[size_t(view - 1)];
  // Assigned only on a difference. When no text fits, such as view 5 with four entries in
  // viewTexts, the label keeps what it shows.
  if (text && label->text != *text) label->text = *text;
}

ENGINE_COMPONENT(CameraButtonLabel) {
  r.Field("label", &CameraButtonLabel::label);
  r.Field("freeText", &CameraButtonLabel::freeText);
  r.Field("viewTexts", &CameraButtonLabel::viewTexts);
}

}  // namespace harbour

/*
 * Polls the advertising service after each update and makes the cover and its countdown follow it,
 * so no event from the service is needed.
 */
#include "game/scenes/AdvertCard.h"

#include <cmath>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/ui/Text.h"
#include "game/scenes/Show.h"

namespace harbour {

namespace {
constexpr std::string_view kSecondsMark = "{seconds}";
}

void AdvertCard::Start() { Show(Cover, false); }

void AdvertCard::AfterUpdate() {
  // Without the service nothing counts as showing, and the cover stays hidden.
  const engine::AdsService* ads = world().GetSystem<engine::AdsService>();
  bool showing = ads && ads->showing();
  if (Cover && Cover->activeSelf() != showing) Show(Cover, showing);
  if (!showing || !Countdown) return;
  // The small margin absorbs rounding: 5.0004 s left would otherwise round up to 6, but shows 5.
  int seconds = int(std::ceil(ads->secondsLeft() - 1e-3f));
  std::string line = seconds > 0 ? CountdownText : EndingText;
  // Only the first mark is replaced; a text without one is shown unchanged.
  if (auto at = line.find(kSecondsMark); at != std::string::npos)
    line.replace(at, kSecondsMark.size(), std::to_string(seconds));
  Countdown->text = line;
}

ENGINE_COMPONENT(AdvertCard) {
  r.Field("Cover", &AdvertCard::Cover);
  r.Field("Countdown", &AdvertCard::Countdown);
  r.Field("CountdownText", &AdvertCard::CountdownText);
  r.Field("EndingText", &AdvertCard::EndingText);
}

}  // namespace harbour

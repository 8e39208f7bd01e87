#include "game/level/TaskDisplayer.h"

#include <memory>

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StaticVariables.h"

namespace harbour {

TaskDisplayer* TaskDisplayer::Instance = nullptr;

namespace {
constexpr float kShownY = 330;
constexpr float kHiddenY = 610;
}  // namespace

void TaskDisplayer::OnCreated() { Instance = this; }

void TaskDisplayer::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// The button toggles the board; once the level is over it only puts the board away.
void TaskDisplayer::ShowPanel() {
  if (Board) engine::Tween::Stop(*Board);  // a quick second press turns the slide round
  if (StaticVariables::sv_levelComplete || StaticVariables::sv_levelFailed) {
    SlideTo(kHiddenY, 0.5f, 0);
    return;
  }
  if (count == 0) {
    SlideTo(kShownY, 0.5f, 0);
    count = 1;
  } else {
    SlideTo(kHiddenY, 0.5f, 0);
    count = 0;
  }
}

void TaskDisplayer::ShowTarget() {
  SlideTo(kShownY, 0.5f, 7);
  SlideTo(kHiddenY, 1, 12);
}

// The board's place on screen is its anchored position; the start is read when the
// slide begins, so a queued slide follows the one before it.
void TaskDisplayer::SlideTo(float y, float time, float delay) {
  if (!Board) return;
  auto* rect = Board->GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::Ref<engine::RectTransform> target(rect);
  auto from = std::make_shared<float>(rect->anchoredPosition.y);
  auto started = std::make_shared<bool>(false);
  engine::Tween::ValueTo(*Board, 0, 1,
                         [target, from, started, y](float t) {
                           if (!target) return;
                           if (!*started) {
                             *started = true;
                             *from = target->anchoredPosition.y;
                           }
                           target->anchoredPosition.y = *from + (y - *from) * t;
                         },
                         {.time = time, .delay = delay, .ease = "linear"});
}

ENGINE_COMPONENT(TaskDisplayer) {
  r.Field("Board", &TaskDisplayer::Board);
  r.Field("MyAdventure", &TaskDisplayer::MyAdventure);
  r.Field("count", &TaskDisplayer::count);
  r.Op("ShowPanel", &TaskDisplayer::ShowPanel);
  r.Op("ShowTarget", &TaskDisplayer::ShowTarget);
}

}  // namespace harbour

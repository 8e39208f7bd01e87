/*
 * Steps an index through the sky list on a repeating timer and puts the chosen sky into the shared
 * render settings.
 */
#include "game/presentation/changeskibox.h"

#include "engine/data/Registry.h"

namespace harbour {

void changeskibox::Start() {
  if (themes.empty()) return;
  shown_ = 0;
  boxe = themes[0];
  engine::RenderSettings::skybox = boxe;
  InvokeRepeating(&changeskibox::Next, 5, 5);
}

void changeskibox::Next() {
  // A single sky would make last 0, and the step below would then index past the list.
  if (themes.size() < 2) return;
  const size_t last = std::min<size_t>(themes.size(), 4) - 1;
  // With four skies the index runs 0, 1, 2, 3, 1; with two it stays at 1.
  shown_ = shown_ >= last ? 1 : shown_ + 1;
  boxe = themes[shown_];
  engine::RenderSettings::skybox = boxe;
}

ENGINE_COMPONENT(changeskibox) {
  r.Field("themes", &changeskibox::themes);
  r.Op("Next", &changeskibox::Next);
}

}  // namespace harbour

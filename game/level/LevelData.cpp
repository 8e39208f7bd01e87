/*
 * Makes the latest created LevelData reachable through Instance; an older one being destroyed does
 * not clear a newer one.
 */
#include "game/level/LevelData.h"

#include "engine/data/Registry.h"

namespace harbour {

LevelData* LevelData::Instance = nullptr;

void LevelData::OnCreated() { Instance = this; }

void LevelData::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

ENGINE_COMPONENT(LevelData) { r.Field("TimerValue", &LevelData::TimerValue); }

}  // namespace harbour

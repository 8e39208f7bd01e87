#include "game/menu/MenuManager.h"

#include "engine/data/Registry.h"

namespace harbour {

std::string MenuManager::videomode;

ENGINE_STATICS(MenuManager) { r.Static("videomode", &MenuManager::videomode); }

}  // namespace harbour

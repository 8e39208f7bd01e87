#pragma once
// The interface's icons, each drawn on a square canvas: coins, stars, the lock, the sound
// switch's two faces, and the small signs on buttons.
#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/Raster.h"

namespace pictures {

// Every icon by its resource name.
std::vector<std::pair<std::string, Canvas>> DrawIcons();

}  // namespace pictures

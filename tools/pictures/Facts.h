#pragma once
// The ten pictures of the fact page, "Fact0" to "Fact9", one for each ship fact, in order.
#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/Raster.h"

namespace pictures {

std::vector<std::pair<std::string, Canvas>> DrawFacts();

}  // namespace pictures

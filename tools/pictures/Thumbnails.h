#pragma once
// Side views of the player's ships for the interface, drawn from each ship's looks file
// (assets/scenes/ships/looks/<Name>.json): every box, cylinder, sphere and model of the looks
// seen from starboard, bow to the right, nearer parts over farther ones, in their own colours
// (models shaded a little by how each face meets the light). The cargo is left out.
// A ship's looks and its picture therefore never disagree: redraw after changing the looks.
#include <filesystem>
#include <string>

#include "tools/pictures/Raster.h"

namespace pictures {

// Throws std::runtime_error naming the file when it cannot be read.
Canvas DrawThumbnail(const std::filesystem::path& looksFile, const std::filesystem::path& assets, int width = 384,
                     int height = 192);

}  // namespace pictures

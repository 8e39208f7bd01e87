// harbour_sounds FOLDER: writes every game clip as FOLDER/<name>.wav (normally
// assets/resources) and prints their levels.
#include <iostream>
#include <string>

#include "tools/sounds/Clips.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: harbour_sounds FOLDER   (writes the game's clips, e.g. into assets/resources)\n";
    return 2;
  }
  std::string error;
  if (!sounds::WriteClips(argv[1], error, &std::cout)) {
    std::cerr << "harbour_sounds: " << error << "\n";
    return 1;
  }
  return 0;
}

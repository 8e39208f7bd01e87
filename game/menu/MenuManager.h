#pragma once
// The menu scene's manager. For now only what level play needs of it: the mode the next
// rewarded video is for.
#include <string>

namespace harbour {

struct MenuManager {
  static std::string videomode;  // "reset" when a video is to continue a failed level
};

}  // namespace harbour

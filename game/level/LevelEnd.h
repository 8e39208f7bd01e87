#pragma once
// Why the current level stopped the player: the first of a time-out, a hazard hit or a
// destination reached without all stars. Whoever stops the level notes the reason; the
// continue page and the fail page both show it, so they always agree, whichever clock ran
// out. A continue clears it, and so does the start of every level.
#include <string>

namespace harbour {

struct LevelEnd {
  enum class Reason { None, TimeOut, Hit, StarsMissing };

  static Reason reason;

  // Keeps the first reason until Clear: a time-out while the page for a hit is up is
  // still a hit.
  static void Note(Reason why);
  static void Clear() { reason = Reason::None; }
  // The line the pages show for a reason; empty for None.
  static const std::string& Text(Reason why);
};

}  // namespace harbour
